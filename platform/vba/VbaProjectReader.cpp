#include "platform/vba/VbaProjectReader.h"

#include "platform/jet/AccessStorage.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetFormat.h"
#include "platform/jet/TextDecoder.h"
#include "platform/vba/DirStream.h"
#include "platform/vba/OvbaDecompressor.h"
#include "platform/vba/ProjectStream.h"

namespace vba {

const QString VbaProjectReader::kProjectStorage = QStringLiteral("VBA/VBAProject");
const QString VbaProjectReader::kProjectStream = QStringLiteral("VBA/VBAProject/PROJECT");
const QString VbaProjectReader::kModuleStorage = QStringLiteral("VBA/VBAProject/VBA");
const QString VbaProjectReader::kDirStream = QStringLiteral("VBA/VBAProject/VBA/dir");

namespace {

// The header lines of a module's source that are not compared.
constexpr const char* kHeaderAttributes[] = {"VB_Name", "VB_Base", "VB_TemplateDerived",
                                             "VB_Customizable"};

[[noreturn]] void damaged(const QString& where, const QString& what) {
    throw jet::JetError(jet::JetError::Kind::Damaged,
                        QStringLiteral("Damaged database: %1: %2.").arg(where, what));
}

bool isHeaderAttribute(QStringView line) {
    static const QString kAttribute = QStringLiteral("Attribute ");
    if (!line.startsWith(kAttribute, Qt::CaseInsensitive)) return false;
    const QStringView rest = line.mid(kAttribute.size()).trimmed();
    for (const char* name : kHeaderAttributes) {
        const QLatin1StringView n(name);
        if (rest.startsWith(n, Qt::CaseInsensitive)) {
            const QStringView after = rest.mid(n.size()).trimmed();
            if (after.startsWith(u'=')) return true;
        }
    }
    return false;
}

// Windows-1252, the code page of nearly every project, without iconv's
// two steps through UCS-4: the bytes 0x80-0x9F by table, the others as
// Latin-1 (the five that code page leaves out read as U+FFFD).
constexpr char16_t k1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
constexpr std::uint16_t kWindows1252 = 1252;

QString decode(const QByteArray& bytes, std::uint16_t codePage) {
    if (codePage != 0 && codePage != kWindows1252) {
        const jet::TextDecoder text(jet::JetFormat::jet3(), codePage);
        return text.decodeCodePage(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
    }
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *to++ = b >= 0x80 && b < 0xA0 ? k1252High[b - 0x80] : static_cast<char16_t>(b);
    }
    return out;
}

VbaModuleKind fallbackKind(const VbaModuleEntry& e) {
    return e.procedural ? VbaModuleKind::Standard : VbaModuleKind::Class;
}

}  // namespace

std::optional<VbaProject> VbaProjectReader::read(const jet::AccessStorage& tree) {
    if (!tree.isStorage(kProjectStorage)) return std::nullopt;
    const QString file = tree.fileName();
    if (!tree.isStream(kDirStream)) {
        damaged(QStringLiteral("'%1'").arg(file),
                QStringLiteral("the VBA project has no stream '%1'").arg(kDirStream));
    }
    const QString where = QStringLiteral("'%1', VBA project, stream '%2'").arg(file, kDirStream);
    const DirStream dir =
        DirStream::parse(OvbaDecompressor::decompress(tree.stream(kDirStream), 0, where), where);
    VbaProject project;
    project.info = dir.info;
    project.references = dir.references;
    // PROJECT is text; a project without it still has its modules, whose
    // kinds then come from the dir stream alone.
    ProjectStream kinds;
    if (tree.isStream(kProjectStream)) {
        kinds = ProjectStream::parse(tree.stream(kProjectStream), dir.info.codePage);
    }
    for (const VbaModuleEntry& e : dir.modules) {
        VbaProject::Module& m = project.modules.emplace_back();
        m.entry = e;
        m.kind = kinds.kind(e.name);
        if (m.kind == VbaModuleKind::Unknown) m.kind = fallbackKind(e);
    }
    return project;
}

VbaProjectReader::Code VbaProjectReader::code(const jet::AccessStorage& tree,
                                              const VbaProject& project,
                                              const VbaProject::Module& module) {
    const QString path = kModuleStorage + QLatin1Char('/') + module.entry.streamName;
    const QString where = QStringLiteral("'%1', module '%2', stream '%3'")
                              .arg(tree.fileName(), module.entry.name, path);
    if (module.entry.streamName.isEmpty() || !tree.isStream(path)) {
        damaged(QStringLiteral("'%1', module '%2'").arg(tree.fileName(), module.entry.name),
                QStringLiteral("its stream '%1' is missing").arg(path));
    }
    const QByteArray bytes = tree.stream(path);
    // A compiled file keeps the compiled code only: nothing from the
    // source's offset on.
    if (module.entry.offset >= static_cast<std::uint64_t>(bytes.size())) return {QString(), false};
    const QByteArray source =
        OvbaDecompressor::decompress(bytes, static_cast<qsizetype>(module.entry.offset), where);
    return {normalise(decode(source, project.info.codePage)), true};
}

QString VbaProjectReader::normalise(const QString& source) {
    // One pass: each line is found, the header attributes among the
    // leading Attribute lines skipped, the others copied, each with "\r\n"
    // after it where the source has a line end, into room for the source
    // (which grows only for lone "\r" or "\n" ends).
    QString out(source.size(), Qt::Uninitialized);
    qsizetype used = 0;
    const auto write = [&](const char16_t* from, qsizetype count) {
        if (used + count > out.size()) out.resize(std::max(out.size() * 2, used + count));
        std::copy(from, from + count, reinterpret_cast<char16_t*>(out.data()) + used);
        used += count;
    };
    const QStringView all(source);
    const char16_t* const text = all.utf16();
    bool header = true;
    qsizetype at = 0;
    while (at < all.size()) {
        qsizetype end = at;
        while (end < all.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
        const QStringView line = all.mid(at, end - at);
        // "\r\n", "\r" or "\n" ends the line.
        qsizetype next = end;
        if (next < all.size())
            next +=
                (text[next] == u'\r' && next + 1 < all.size() && text[next + 1] == u'\n') ? 2 : 1;
        if (header && !line.startsWith(QLatin1String("Attribute "), Qt::CaseInsensitive))
            header = false;
        if (!(header && isHeaderAttribute(line))) {
            write(text + at, end - at);
            if (end < all.size()) write(u"\r\n", 2);
        }
        at = next;
    }
    out.truncate(used);
    while (out.endsWith(QLatin1String("\r\n"))) out.chop(2);
    return out;
}

}  // namespace vba
