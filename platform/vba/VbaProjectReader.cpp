#include "platform/vba/VbaProjectReader.h"

#include <algorithm>
#include <array>
#include <cstring>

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

// Windows-1252 by table, a byte an entry.
constexpr std::array<char16_t, 256> k1252 = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[std::size_t(b)] = b >= 0x80 && b < 0xA0 ? k1252High[b - 0x80] : char16_t(b);
    return t;
}();

bool isWindows1252(std::uint16_t codePage) {
    return codePage == 0 || codePage == kWindows1252;
}

QString decode(const QByteArray& bytes, std::uint16_t codePage) {
    const jet::TextDecoder text(jet::JetFormat::jet3(), codePage);
    return text.decodeCodePage(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
}

// Whether a word of eight ASCII bytes holds the byte `b`: a byte of
// word ^ b is zero where it does.
constexpr std::uint64_t kLowBits = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
constexpr bool hasByte(std::uint64_t word, unsigned char b) {
    const std::uint64_t x = word ^ (kLowBits * b);
    return ((x - kLowBits) & ~x & kHighBits) != 0;
}

// The text normalise() builds, a line at a time: the caller writes a
// line's characters at at(), then endLine() keeps or drops it.
struct NormalisedText {
    QString out;
    qsizetype used = 0;
    bool header = true;

    explicit NormalisedText(qsizetype room) : out(room, Qt::Uninitialized) {}
    char16_t* at() { return reinterpret_cast<char16_t*>(out.data()) + used; }
    void room(qsizetype count) {
        if (used + count > out.size()) out.resize(std::max(out.size() * 2, used + count));
    }
    // The line written from `start` on: dropped when it is a header
    // attribute, else followed by "\r\n" where the source has a line end.
    void endLine(qsizetype start, bool lineEnd) {
        const QStringView line(reinterpret_cast<const char16_t*>(out.constData()) + start,
                               used - start);
        if (header && !line.startsWith(QLatin1String("Attribute "), Qt::CaseInsensitive))
            header = false;
        if (header && isHeaderAttribute(line)) {
            used = start;
            return;
        }
        if (lineEnd) {
            char16_t* to = at();
            to[0] = u'\r';
            to[1] = u'\n';
            used += 2;
        }
    }
    QString finish() && {
        out.truncate(used);
        while (out.endsWith(QLatin1String("\r\n"))) out.chop(2);
        return std::move(out);
    }
};

}  // namespace

QString VbaProjectReader::normaliseWindows1252(const QByteArray& bytes) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    NormalisedText text(n + 2);
    qsizetype at = 0;
    while (at < n) {
        // Room for the rest of the source and a line end: a lone "\r" or
        // "\n" takes two units where it took one.
        text.room(n - at + 2);
        const qsizetype start = text.used;
        char16_t* to = text.at();
        for (;;) {
            // Eight bytes at a time while they are ASCII (which reads as
            // itself) without a line end, then a byte by the table.
            while (n - at >= 8) {
                std::uint64_t word;
                std::memcpy(&word, in + at, sizeof word);
                if ((word & kHighBits) != 0 || hasByte(word, '\r') || hasByte(word, '\n')) break;
                for (int k = 0; k < 8; ++k) to[k] = char16_t(in[at + k]);
                to += 8;
                at += 8;
            }
            if (at == n || in[at] == '\r' || in[at] == '\n') break;
            *to++ = k1252[in[at++]];
        }
        text.used = to - reinterpret_cast<char16_t*>(text.out.data());
        const bool lineEnd = at < n;
        if (lineEnd) at += (in[at] == '\r' && at + 1 < n && in[at + 1] == '\n') ? 2 : 1;
        text.endLine(start, lineEnd);
    }
    return std::move(text).finish();
}

namespace {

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
    const std::uint16_t codePage = project.info.codePage;
    return {isWindows1252(codePage) ? normaliseWindows1252(source)
                                    : normalise(decode(source, codePage)),
            true};
}

QString VbaProjectReader::normalise(const QString& source) {
    const char16_t* const in = reinterpret_cast<const char16_t*>(source.utf16());
    const qsizetype n = source.size();
    NormalisedText text(n + 2);
    qsizetype at = 0;
    while (at < n) {
        text.room(n - at + 2);
        const qsizetype start = text.used;
        char16_t* to = text.at();
        while (at < n && in[at] != u'\r' && in[at] != u'\n') *to++ = in[at++];
        text.used = to - reinterpret_cast<char16_t*>(text.out.data());
        const bool lineEnd = at < n;
        if (lineEnd) at += (in[at] == u'\r' && at + 1 < n && in[at + 1] == u'\n') ? 2 : 1;
        text.endLine(start, lineEnd);
    }
    return std::move(text).finish();
}

}  // namespace vba
