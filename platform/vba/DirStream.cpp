#include "platform/vba/DirStream.h"

#include <QStringList>
#include <memory>

#include "platform/jet/JetError.h"
#include "platform/jet/JetFormat.h"
#include "platform/jet/TextDecoder.h"
#include "platform/vba/OvbaFormat.h"

namespace vba {

namespace {

namespace rec = ovba::record;

struct Record {
    std::uint16_t id;
    qsizetype offset;  // of its data
    QByteArray data;
};

[[noreturn]] void damaged(const QString& where, const QString& what) {
    throw jet::JetError(jet::JetError::Kind::Damaged,
                        QStringLiteral("Damaged database: %1: %2.").arg(where, what));
}

std::uint32_t u32(const QByteArray& b, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::vector<Record> records(const QByteArray& bytes, const QString& where) {
    std::vector<Record> out;
    qsizetype at = 0;
    const qsizetype end = bytes.size();
    while (at < end) {
        if (end - at < 6) {
            damaged(where, QStringLiteral("the dir stream's record at offset %1 runs past its end "
                                          "(%2 bytes)")
                               .arg(at)
                               .arg(end));
        }
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
        const std::uint16_t id = static_cast<std::uint16_t>(p[0] | (p[1] << 8));
        std::uint32_t size = u32(bytes, at + 2);
        if (id == rec::kVersion) size = rec::kVersionBytes;
        at += 6;
        if (size > static_cast<std::uint64_t>(end - at)) {
            damaged(where, QStringLiteral("the dir stream's record 0x%1 at offset %2 claims %3 "
                                          "bytes, past its end (%4 bytes)")
                               .arg(id, 4, 16, QLatin1Char('0'))
                               .arg(at - 6)
                               .arg(size)
                               .arg(end));
        }
        out.push_back({id, at, bytes.mid(at, static_cast<qsizetype>(size))});
        at += static_cast<qsizetype>(size);
        if (id == rec::kTerminator) break;
    }
    return out;
}

QString unicode(const QByteArray& b) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData()), b.size() / 2);
}

std::uint32_t number(const Record& r, const QString& where) {
    if (r.data.size() < 2) {
        damaged(where, QStringLiteral("the dir stream's record 0x%1 at offset %2 holds %3 bytes, "
                                      "too few for its number")
                           .arg(r.id, 4, 16, QLatin1Char('0'))
                           .arg(r.offset - 6)
                           .arg(r.data.size()));
    }
    if (r.data.size() < 4) {
        const auto* p = reinterpret_cast<const unsigned char*>(r.data.constData());
        return static_cast<std::uint32_t>(p[0] | (p[1] << 8));
    }
    return u32(r.data, 0);
}

// A libid: "*\G{guid}#major.minor#lcid#path#description" (registered and
// control; H in place of G too), "*\Cpath" and the like (a project).
void readLibid(VbaReference& ref, const QString& libid) {
    ref.libid = libid;
    if (ref.kind == VbaReference::Kind::Project) {
        ref.path = libid.startsWith(QLatin1String("*\\")) ? libid.mid(3) : libid;
        return;
    }
    const qsizetype open = libid.indexOf(QLatin1Char('{'));
    const qsizetype close = libid.indexOf(QLatin1Char('}'), open + 1);
    if (open < 0 || close < 0) return;
    ref.guid = libid.mid(open, close - open + 1).toUpper();
    const QStringList parts = libid.mid(close + 1).split(QLatin1Char('#'));
    // parts: "", "major.minor", "lcid", "path", "description"...
    if (parts.size() > 1) {
        const QStringList version = parts.at(1).split(QLatin1Char('.'));
        bool ok = false;
        ref.major = version.value(0).toInt(&ok, 16);
        if (!ok) ref.major = 0;
        ref.minor = version.value(1).toInt(&ok, 16);
        if (!ok) ref.minor = 0;
    }
    if (parts.size() > 3) ref.path = parts.at(3);
}

// The libid inside a control reference's twiddled or extended record:
// a 32-bit size, that many bytes.
QString innerLibid(const Record& r, const jet::TextDecoder& text) {
    if (r.data.size() < 4) return {};
    const std::uint32_t n = u32(r.data, 0);
    if (n > static_cast<std::uint64_t>(r.data.size() - 4)) return {};
    return text.decodeCodePage(r.data.constData() + 4, n);
}

}  // namespace

DirStream DirStream::parse(const QByteArray& bytes, const QString& where) {
    const std::vector<Record> all = records(bytes, where);
    DirStream out;
    auto text = std::make_unique<jet::TextDecoder>(jet::JetFormat::jet3(), ovba::kDefaultCodePage);
    auto mbcs = [&](const Record& r) {
        return text->decodeCodePage(r.data.constData(), static_cast<std::uint32_t>(r.data.size()));
    };
    QString pendingName;
    bool inModules = false;
    // A control reference whose extended part is still to come: a name
    // record before it is the control's own, not the next reference's.
    bool controlOpen = false;
    bool originalOpen = false;  // a control's original record, its control record to come
    VbaModuleEntry* module = nullptr;
    for (const Record& r : all) {
        if (inModules) {
            switch (r.id) {
                case rec::kModuleName:
                    module = &out.modules.emplace_back();
                    module->name = mbcs(r);
                    break;
                case rec::kModuleNameUnicode:
                    if (module) module->name = unicode(r.data);
                    break;
                case rec::kModuleStreamName:
                    if (module) module->streamName = mbcs(r);
                    break;
                case rec::kModuleStreamNameUnicode:
                    if (module && !r.data.isEmpty()) module->streamName = unicode(r.data);
                    break;
                case rec::kModuleOffset:
                    if (module) module->offset = number(r, where);
                    break;
                case rec::kModuleProcedural:
                    if (module) module->procedural = true;
                    break;
                case rec::kModuleNonProcedural:
                    if (module) module->procedural = false;
                    break;
                case rec::kModuleTerminator:
                    module = nullptr;
                    break;
                default:
                    break;
            }
            continue;
        }
        switch (r.id) {
            case rec::kCodePage:
                out.info.codePage = static_cast<std::uint16_t>(number(r, where));
                text =
                    std::make_unique<jet::TextDecoder>(jet::JetFormat::jet3(), out.info.codePage);
                break;
            case rec::kName:
                out.info.name = mbcs(r);
                break;
            case rec::kDocString:
                out.info.description = mbcs(r);
                break;
            case rec::kDocStringUnicode:
                out.info.description = unicode(r.data);
                break;
            case rec::kHelpFile1:
                out.info.helpFile = mbcs(r);
                break;
            case rec::kHelpContext:
                out.info.helpContext = number(r, where);
                break;
            case rec::kConstants:
                out.info.constants = mbcs(r);
                break;
            case rec::kConstantsUnicode:
                out.info.constants = unicode(r.data);
                break;
            case rec::kReferenceName:
                if (!controlOpen) pendingName = mbcs(r);
                break;
            case rec::kReferenceNameUnicode:
                if (!controlOpen) pendingName = unicode(r.data);
                break;
            case rec::kReferenceRegistered:
            case rec::kReferenceProject: {
                VbaReference& ref = out.references.emplace_back();
                ref.name = pendingName;
                pendingName.clear();
                ref.kind = r.id == rec::kReferenceProject ? VbaReference::Kind::Project
                                                          : VbaReference::Kind::Registered;
                // Both start with a 32-bit size and the (absolute) libid.
                readLibid(ref, innerLibid(r, *text));
                break;
            }
            case rec::kReferenceOriginal: {
                VbaReference& ref = out.references.emplace_back();
                ref.name = pendingName;
                pendingName.clear();
                ref.kind = VbaReference::Kind::Control;
                readLibid(ref, mbcs(r));
                originalOpen = true;
                controlOpen = true;
                break;
            }
            case rec::kReferenceControl: {
                // After its original record, the same reference goes on.
                if (!originalOpen) {
                    VbaReference& ref = out.references.emplace_back();
                    ref.name = pendingName;
                    pendingName.clear();
                    ref.kind = VbaReference::Kind::Control;
                }
                controlOpen = true;
                // The original record holds the library the control came
                // from; without it, the twiddled libid is all there is.
                if (!originalOpen) {
                    const QString libid = innerLibid(r, *text);
                    if (!libid.isEmpty()) readLibid(out.references.back(), libid);
                }
                originalOpen = false;
                break;
            }
            case rec::kReferenceControlExtended:
                // Its libid names the extended library the editor made in
                // the machine's temporary folder: the original stands.
                controlOpen = false;
                break;
            case rec::kModules:
                inModules = true;
                break;
            default:
                break;
        }
    }
    return out;
}

}  // namespace vba
