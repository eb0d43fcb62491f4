/*
 * Turns a project description into the storages and streams of a VBA project, as a flat list of
 * nodes with parents ahead of their children. nodes() drives the work: it builds the module
 * streams first, because the dir stream must record where the source starts in each of them, then
 * adds the dir stream and the two plain-text-based project streams. The dir stream and the node
 * paths both take module stream names from streamName(), with the same position, so that they
 * agree. Names are encoded in the project's code page and, where the format has a second form, in
 * UTF-16 too.
 */
#include "tools/mkmdb/VbaProjectWriter.h"

#include <QCryptographicHash>
#include <QStringList>

#include "tools/mkmdb/ByteWriter.h"
#include "tools/mkmdb/OvbaCompressor.h"
#include "tools/mkmdb/TextEncoder.h"
#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

namespace {

// Record ids of the dir stream.
enum : uint16_t {
    // The numeric order is not the order in the stream: dirStream() fixes that, for example with
    // 0x0014 directly after 0x0002.
    kSysKind = 0x0001,
    kLcid = 0x0002,
    kCodePage = 0x0003,
    kName = 0x0004,
    kDocString = 0x0005,
    kHelpFile1 = 0x0006,
    kHelpContext = 0x0007,
    kLibFlags = 0x0008,
    kVersion = 0x0009,
    kConstants = 0x000C,
    kReferenceRegistered = 0x000D,
    kReferenceProject = 0x000E,
    kModules = 0x000F,
    kTerminator = 0x0010,
    kCookie = 0x0013,
    kLcidInvoke = 0x0014,
    kReferenceName = 0x0016,
    kModuleName = 0x0019,
    kModuleStreamName = 0x001A,
    kModuleDocString = 0x001C,
    kModuleHelpContext = 0x001E,
    kModuleProcedural = 0x0021,
    kModuleNonProcedural = 0x0022,
    kModuleTerminator = 0x002B,
    kModuleCookie = 0x002C,
    kReferenceControl = 0x002F,
    kReferenceControlExtended = 0x0030,
    kModuleOffset = 0x0031,
    kModuleStreamNameUnicode = 0x0032,
    kReferenceOriginal = 0x0033,
    kConstantsUnicode = 0x003C,
    kHelpFile2 = 0x003D,
    kReferenceNameUnicode = 0x003E,
    kDocStringUnicode = 0x0040,
    kModuleNameUnicode = 0x0047,
    kModuleDocStringUnicode = 0x0048,
};
constexpr uint32_t kWin32 = 1;
constexpr uint32_t kEnglish = 0x0409;
// What stands for a module's compiled code before its source: real files
// keep their p-code there.
constexpr int kCompiledBytes = 48;
// _VBA_PROJECT: its signature, a version and two reserved bytes; the rest
// (a cache of the compiled project) is left out, as a writer may.
const QByteArray kVbaProjectStream = QByteArray::fromHex("cc61ffff000000");

// Collects dir stream records one after another. Each is a 16-bit id, a 32-bit size and the data:
// add16(kCodePage, 1252) appends 8 bytes, namely id 0x0003, size 2 and the value.
class Records {
public:
    explicit Records(int codePage) : text_(JetVersion::Jet3, codePage) {}

    // The size counts the data only, not the six bytes of the head, so a record without data is
    // six bytes long with size 0.
    void add(uint16_t id, const QByteArray& data) {
        QByteArray head(6, '\0');
        ByteWriter::put16(head, 0, id);
        ByteWriter::put32(head, 2, uint32_t(data.size()));
        out_ += head + data;
    }
    void add32(uint16_t id, uint32_t value) { add(id, u32(value)); }
    void add16(uint16_t id, uint16_t value) {
        QByteArray b(2, '\0');
        ByteWriter::put16(b, 0, value);
        add(id, b);
    }
    QByteArray mbcs(const QString& s) const { return text_.value(s, false); }
    // Two bytes per UTF-16 unit and no terminator; the record's size field gives the length.
    static QByteArray unicode(const QString& s) {
        return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
    }
    static QByteArray u32(uint32_t v) {
        QByteArray b(4, '\0');
        ByteWriter::put32(b, 0, v);
        return b;
    }
    // A 32-bit size, then the text.
    QByteArray sized(const QString& s) const {
        // The size is taken after encoding, since in a multi-byte code page it can differ from the
        // number of characters.
        const QByteArray b = mbcs(s);
        return u32(uint32_t(b.size())) + b;
    }
    const QByteArray& bytes() const { return out_; }
    // Appends bytes without a head, for content whose id and size the caller has laid out itself.
    void raw(const QByteArray& b) { out_ += b; }

private:
    TextEncoder text_;
    QByteArray out_;
};

// Version numbers are in hexadecimal: 2.10 becomes "#2.a#". Path and description go in with one
// arg() call, so a "%5" inside a path is not taken for a placeholder.
QString libid(const VbaReferenceDesc& r) {
    return QStringLiteral("*\\G%1#%2.%3#0#%4#%5")
        .arg(r.guid)
        .arg(r.major, 0, 16)
        .arg(r.minor, 0, 16)
        .arg(r.path, r.description);
}

// `offsets` needs one entry per module, at the module's own index, including modules whose stream
// is left out. Records are position-dependent for readers of this format, so keep their order.
QByteArray dirStream(const VbaProjectDesc& p, const QList<int>& offsets) {
    Records r(p.codePage);
    r.add32(kSysKind, kWin32);
    r.add32(kLcid, kEnglish);
    r.add32(kLcidInvoke, kEnglish);
    // Must be the same code page that `r` encodes with, as readers decode the names that follow by
    // this value.
    r.add16(kCodePage, uint16_t(p.codePage));
    r.add(kName, r.mbcs(p.name));
    r.add(kDocString, r.mbcs(p.description));
    r.add(kDocStringUnicode, Records::unicode(p.description));
    r.add(kHelpFile1, r.mbcs(p.helpFile));
    // Both help file records hold code page text; unlike the description, there is no UTF-16 form.
    r.add(kHelpFile2, r.mbcs(p.helpFile));
    r.add32(kHelpContext, p.helpContext);
    r.add32(kLibFlags, 0);
    {
        // The one record whose size (4) is not that of what follows.
        QByteArray version(6, '\0');
        ByteWriter::put32(version, 0, 1);
        ByteWriter::put16(version, 4, 0);
        // Built by hand because add() would write 6, the real length, as the size.
        QByteArray head(6, '\0');
        ByteWriter::put16(head, 0, kVersion);
        ByteWriter::put32(head, 2, 4);
        r.raw(head + version);
    }
    r.add(kConstants, r.mbcs(p.constants));
    r.add(kConstantsUnicode, Records::unicode(p.constants));
    for (const VbaReferenceDesc& ref : p.references) {
        r.add(kReferenceName, r.mbcs(ref.name));
        r.add(kReferenceNameUnicode, Records::unicode(ref.name));
        switch (ref.kind) {
            case VbaReferenceDesc::Kind::Registered:
                // The outer size covers everything: the libid's own 4-byte size, its text and six
                // zero bytes.
                r.add(kReferenceRegistered,
                      r.sized(libid(ref)) + Records::u32(0) + QByteArray(2, '\0'));
                break;
            case VbaReferenceDesc::Kind::Project: {
                QByteArray version(6, '\0');
                ByteWriter::put32(version, 0, uint32_t(ref.major));
                ByteWriter::put16(version, 4, uint16_t(ref.minor));
                // The format has room for an absolute and a relative path; both get the same one.
                // The version follows as 4 bytes of major and 2 of minor.
                r.add(kReferenceProject, r.sized(QStringLiteral("*\\C") + ref.path) +
                                             r.sized(QStringLiteral("*\\C") + ref.path) + version);
                break;
            }
            case VbaReferenceDesc::Kind::Control: {
                // The real library goes here, without an inner size: the record's size already is
                // the text's length.
                r.add(kReferenceOriginal, r.mbcs(libid(ref)));
                const QString twiddled =
                    QStringLiteral("*\\G{00000000-0000-0000-0000-000000000000}#0.0#0##");
                r.add(kReferenceControl, r.sized(twiddled) + Records::u32(0) + QByteArray(2, '\0'));
                // The name is repeated because the extended library is a named entry of its own
                // within the control reference.
                r.add(kReferenceName, r.mbcs(ref.name));
                r.add(kReferenceNameUnicode, Records::unicode(ref.name));
                // The extended library the editor makes in a temporary folder.
                VbaReferenceDesc extended = ref;
                // Only guid and path change in the copy; version and description still come from
                // the reference.
                extended.guid = QStringLiteral("{F05F9E99-1FAF-42BA-A1E8-920C9F5E8DB7}");
                extended.path = QStringLiteral("C:\\Temp\\VBE\\%1.exd").arg(ref.name);
                r.add(kReferenceControlExtended, r.sized(libid(extended)) + Records::u32(0) +
                                                     QByteArray(2, '\0') + QByteArray(16, '\0') +
                                                     Records::u32(0));
                break;
            }
        }
    }
    // Counts modules with a missing stream too, as their records are still written below.
    r.add16(kModules, uint16_t(p.modules.size()));
    r.add16(kCookie, 0xFFFF);
    for (int k = 0; k < p.modules.size(); ++k) {
        const VbaModuleDesc& m = p.modules[k];
        r.add(kModuleName, r.mbcs(m.name));
        r.add(kModuleNameUnicode, Records::unicode(m.name));
        // Must be called with the same module and index as in nodes(), or the record would point
        // to a stream that does not exist.
        const QString stream = VbaProjectWriter::streamName(m, k);
        r.add(kModuleStreamName, r.mbcs(stream));
        r.add(kModuleStreamNameUnicode, Records::unicode(stream));
        r.add(kModuleDocString, {});
        r.add(kModuleDocStringUnicode, {});
        // Where the compressed source starts in the module's stream; the bytes before it stand for
        // compiled code.
        r.add32(kModuleOffset, uint32_t(offsets[k]));
        r.add32(kModuleHelpContext, 0);
        r.add16(kModuleCookie, 0xFFFF);
        // Classes, documents and designers share one id here; only the PROJECT stream tells them
        // apart.
        r.add(m.kind == VbaModuleDesc::Kind::Standard ? kModuleProcedural : kModuleNonProcedural,
              {});
        r.add(kModuleTerminator, {});
    }
    // The bytes bring their own id and size, since no head is added. When empty, the terminator
    // directly follows the last module.
    r.raw(p.dirExtra);
    r.add(kTerminator, {});
    return r.bytes();
}

QByteArray projectStream(const VbaProjectDesc& p) {
    QStringList lines;
    // The id is derived from the project name, so the same description gives the same bytes on
    // each run. The 32 hex digits of the MD5 are cut 8-4-4-4-12 into GUID form.
    const QByteArray id =
        QCryptographicHash::hash(p.name.toUtf8(), QCryptographicHash::Md5).toHex().toUpper();
    lines << QStringLiteral("ID=\"{%1-%2-%3-%4-%5}\"")
                 .arg(QString::fromLatin1(id.mid(0, 8)), QString::fromLatin1(id.mid(8, 4)),
                      QString::fromLatin1(id.mid(12, 4)), QString::fromLatin1(id.mid(16, 4)),
                      QString::fromLatin1(id.mid(20, 12)));
    for (const VbaModuleDesc& m : p.modules) {
        switch (m.kind) {
            case VbaModuleDesc::Kind::Standard:
                lines << QStringLiteral("Module=") + m.name;
                break;
            case VbaModuleDesc::Kind::Class:
                lines << QStringLiteral("Class=") + m.name;
                break;
            case VbaModuleDesc::Kind::Document:
                lines << QStringLiteral("DocClass=%1/&H00000000").arg(m.name);
                break;
            case VbaModuleDesc::Kind::Designer:
                lines << QStringLiteral("BaseClass=") + m.name;
                break;
        }
    }
    lines << QStringLiteral("HelpFile=\"%1\"").arg(p.helpFile);
    lines << QStringLiteral("Name=\"%1\"").arg(p.name);
    lines << QStringLiteral("HelpContextID=\"%1\"").arg(p.helpContext);
    // Left out when empty, whereas HelpFile is written even with an empty value.
    if (!p.description.isEmpty()) lines << QStringLiteral("Description=\"%1\"").arg(p.description);
    lines << QStringLiteral("VersionCompatible32=\"393222000\"");
    // Unlocked and locked projects differ in these three only.
    if (p.locked) {
        lines << QStringLiteral("CMG=\"C9CB6B0B6F0B6F0B6F0B6F\"")
              << QStringLiteral("DPB=\"1A18B8D8B9D9B9D9B9\"")
              << QStringLiteral("GC=\"7F7DDDBDDEBEDEBE21\"");
    } else {
        lines << QStringLiteral("CMG=\"A8AA126016601660166016\"")
              << QStringLiteral("DPB=\"7674CCE054602361236123\"")
              << QStringLiteral("GC=\"4446FECE029D039D0362\"");
    }
    // The empty strings become the blank lines that separate the sections.
    lines << QString() << QStringLiteral("[Host Extender Info]")
          << QStringLiteral("&H00000001={3832D640-CF90-11CF-8E43-00A0C911005A};VBE;&H00000000")
          << QString() << QStringLiteral("[Workspace]");
    // One window line per module, in project order, such as "Module1=0, 0, 0, 0, C".
    for (const VbaModuleDesc& m : p.modules) lines << m.name + QStringLiteral("=0, 0, 0, 0, C");
    const TextEncoder text(JetVersion::Jet3, p.codePage);
    return text.value(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), false);
}

// PROJECTwm: each module's name in the code page, then in UTF-16.
QByteArray projectWmStream(const VbaProjectDesc& p) {
    const TextEncoder text(JetVersion::Jet3, p.codePage);
    QByteArray out;
    for (const VbaModuleDesc& m : p.modules) {
        // "Module1" in code page 1252 takes 7 + 1 bytes here and 14 + 2 on the next line.
        out += text.value(m.name, false) + QByteArray(1, '\0');
        out += Records::unicode(m.name) + QByteArray(2, '\0');
    }
    // Two zero bytes end the list; a project without modules consists of just these.
    return out + QByteArray(2, '\0');
}

}  // namespace

// A given stream name is used as it stands. Otherwise the position is hashed along with the name,
// so two modules with equal names get different streams, and moving a module changes its made-up
// name.
QString VbaProjectWriter::streamName(const VbaModuleDesc& module, int position) {
    if (!module.streamName.isEmpty()) return module.streamName;
    // Upper-case letters, as Access makes them, from the name.
    const QByteArray h = QCryptographicHash::hash(
        module.name.toUtf8() + QByteArray::number(position), QCryptographicHash::Sha1);
    QString out;
    // SHA-1 yields exactly 20 bytes, one per letter. The unsigned cast keeps the remainder from
    // going negative: byte 0xFF is 255, 255 % 26 is 21, giving 'V'.
    for (int k = 0; k < 20; ++k) out += QChar(u'A' + static_cast<unsigned char>(h[k]) % 26);
    return out;
}

QString VbaProjectWriter::storedSource(const VbaModuleDesc& module) {
    QStringList code = module.code.split(QLatin1Char('\n'));
    // Splitting an empty string gives one empty line, which would end up as a stray blank line
    // after the header.
    if (module.code.isEmpty()) code.clear();
    QStringList lines;
    lines << QStringLiteral("Attribute VB_Name = \"%1\"").arg(module.name);
    // Standard modules get VB_Name alone, and their code follows unchanged.
    if (module.kind != VbaModuleDesc::Kind::Standard) {
        lines << (module.kind == VbaModuleDesc::Kind::Document
                      ? QStringLiteral(
                            "Attribute VB_Base = \"0{7E5D9B6B-6F45-4C4B-9C5E-2B1A3C4D5E6F}{0}\"")
                      : QStringLiteral(
                            "Attribute VB_Base = \"0{FCFB3D2A-A0FA-1068-A738-08002B3371B5}\""));
        // The code's own Attribute lines go between VB_Base and the last two.
        while (!code.isEmpty() && code.front().startsWith(QLatin1String("Attribute "))) {
            // Stops at the first other line, so Attribute lines further down, inside procedures,
            // stay where they are.
            lines << code.takeFirst();
        }
        lines << QStringLiteral("Attribute VB_TemplateDerived = False")
              << QStringLiteral("Attribute VB_Customizable = False");
    }
    lines += code;
    // join() puts line ends only between lines, so the last one is added here: "A\nB" ends as
    // "A\r\nB\r\n".
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QList<StorageNode> VbaProjectWriter::nodes(const VbaProjectDesc& p) {
    const TextEncoder text(JetVersion::Jet3, p.codePage);
    QList<StorageNode> out;
    out.append({QStringLiteral("VBA"), true, {}});
    out.append({QStringLiteral("VBA/VBAProject"), true, {}});
    out.append({QStringLiteral("VBA/VBAProject/VBA"), true, {}});
    QList<int> offsets;
    // Held back so that the dir stream, which needs all offsets, can still come before the modules
    // in the result.
    QList<StorageNode> modules;
    for (int k = 0; k < p.modules.size(); ++k) {
        const VbaModuleDesc& m = p.modules[k];
        QByteArray stream(kCompiledBytes, '\0');
        // Filler between 0x10 and 0xEF, never zero, shifted by the module's index: module 0 starts
        // 0x10, 0x17, module 1 starts 0x11, 0x18.
        for (int i = 0; i < kCompiledBytes; ++i) stream[i] = char(0x10 + (i * 7 + k) % 0xE0);
        // Taken before the source is appended, so it is 48 for each module, and done for missing
        // streams too, to keep the indexes aligned.
        offsets.append(int(stream.size()));
        // Byte 48 is then the container's signature, and 49 and 50 the first chunk header, whose
        // high byte badChunk clears. A compiled module ends at 48 bytes, so the size test skips
        // it.
        if (!p.compiled) stream += OvbaCompressor::compress(text.value(storedSource(m), false));
        // The chunk header's signature and flag, after the container's signature.
        if (m.badChunk && stream.size() > kCompiledBytes + 2) stream[kCompiledBytes + 2] = '\0';
        // Only the stream is dropped; the dir, PROJECT and PROJECTwm entries still name the
        // module.
        if (!m.missingStream) {
            modules.append(
                {QStringLiteral("VBA/VBAProject/VBA/") + streamName(m, k), false, stream});
        }
    }
    out.append({QStringLiteral("VBA/VBAProject/VBA/dir"), false,
                OvbaCompressor::compress(dirStream(p, offsets))});
    out.append({QStringLiteral("VBA/VBAProject/VBA/_VBA_PROJECT"), false, kVbaProjectStream});
    out += modules;
    // These two sit one level above the inner VBA storage and are stored uncompressed.
    out.append({QStringLiteral("VBA/VBAProject/PROJECT"), false, projectStream(p)});
    out.append({QStringLiteral("VBA/VBAProject/PROJECTwm"), false, projectWmStream(p)});
    return out;
}

}  // namespace mkmdb
