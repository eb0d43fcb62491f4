/*
 * Builds a lookup from module name to module kind out of the PROJECT text. Parsing decodes the
 * whole stream, walks its lines up to the first section header and stores each recognised key's
 * module under its lower-case name. Lookups lower the name the same way, so both sides must keep
 * doing so.
 */
#include "platform/vba/ProjectStream.h"

#include <QStringList>

#include "platform/jet/JetFormat.h"
#include "platform/jet/TextDecoder.h"

namespace vba {

ProjectStream ProjectStream::parse(const QByteArray& bytes, std::uint16_t codePage) {
    ProjectStream out;
    const jet::TextDecoder text(jet::JetFormat::jet3(), codePage);
    const QString all =
        text.decodeCodePage(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
    for (QStringView line : QStringView(all).split(u'\n')) {
        // Trimming also removes the "\r" that splitting at "\n" leaves behind.
        line = line.trimmed();
        // The module lines come first; the sections after them hold no more.
        if (line.startsWith(u'[')) break;
        const qsizetype eq = line.indexOf(u'=');
        // Skips blank lines and those without a key.
        if (eq <= 0) continue;
        const QStringView key = line.left(eq);
        QStringView value = line.mid(eq + 1);
        VbaModuleKind kind = VbaModuleKind::Unknown;
        if (key.compare(u"Module", Qt::CaseInsensitive) == 0) {
            kind = VbaModuleKind::Standard;
        } else if (key.compare(u"Class", Qt::CaseInsensitive) == 0) {
            kind = VbaModuleKind::Class;
        } else if (key.compare(u"DocClass", Qt::CaseInsensitive) == 0) {
            kind = VbaModuleKind::Document;
            // "Form_frmMain/&H00000000": the name, then the class's flags.
            const qsizetype slash = value.indexOf(u'/');
            if (slash >= 0) value = value.left(slash);
        } else if (key.compare(u"BaseClass", Qt::CaseInsensitive) == 0) {
            kind = VbaModuleKind::Designer;
        } else {
            continue;
        }
        // A name listed twice keeps the kind of its last line.
        out.kinds_.insert(value.trimmed().toString().toLower(), kind);
    }
    return out;
}

VbaModuleKind ProjectStream::kind(const QString& name) const {
    // VbaProjectReader::read replaces Unknown with a kind taken from the dir stream's procedural
    // flag.
    return kinds_.value(name.toLower(), VbaModuleKind::Unknown);
}

}  // namespace vba
