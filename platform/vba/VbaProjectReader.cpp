#include "platform/vba/VbaProjectReader.h"

#include <QStringList>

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
    const jet::TextDecoder text(jet::JetFormat::jet3(), project.info.codePage);
    return {normalise(
                text.decodeCodePage(source.constData(), static_cast<std::uint32_t>(source.size()))),
            true};
}

QString VbaProjectReader::normalise(const QString& source) {
    QString s = source;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = s.split(QLatin1Char('\n'));
    QStringList kept;
    kept.reserve(lines.size());
    bool header = true;
    for (const QString& line : lines) {
        if (header && isHeaderAttribute(line)) continue;
        if (header && !line.startsWith(QLatin1String("Attribute "), Qt::CaseInsensitive)) {
            header = false;
        }
        kept.append(line);
    }
    QString out = kept.join(QLatin1Char('\n'));
    while (out.endsWith(QLatin1Char('\n'))) out.chop(1);
    return out;
}

}  // namespace vba
