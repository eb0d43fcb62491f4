#include "cli/DiffCommand.h"

#include <QCommandLineParser>
#include <exception>
#include <optional>

#include "cli/TreeJsonWriter.h"
#include "cli/TreeTextWriter.h"
#include "compare/core/CompareRun.h"
#include "compare/core/DatabaseOpenError.h"
#include "compare/core/FieldPropertyCatalogue.h"
#include "compare/core/TreeStore.h"
#include "platform/automation/AutomationError.h"

namespace cli {

namespace {

const QString kSourceHeading = QStringLiteral("Source Database:");
const QString kTargetHeading = QStringLiteral("Target Database:");
const QString kSourceDiffHeading = QStringLiteral("Objects Missed or Diffrent in Target Database:");
const QString kTargetDiffHeading = QStringLiteral("Objects Missed or Diffrent in Source Database:");

// Exit codes, as diff(1) has them.
constexpr int kSame = 0;
constexpr int kDifferent = 1;
constexpr int kTrouble = 2;

struct DiffOptions {
    QString sourcePath;
    QString sourcePassword;
    QString targetPath;
    QString targetPassword;
    bool json = false;
    bool allTrees = false;
};

// Sets both flags of every catalogue entry as the options dialog would:
// "all", "none", or a comma-separated list of names or captions (letter case
// ignored) for the entries to tick. Returns an error text, or empty.
QString applyProperties(const QString& choice, compare::FieldPropertyCatalogue& catalogue) {
    const QString wanted = choice.trimmed();
    std::optional<bool> everything;
    if (wanted.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) everything = true;
    if (wanted.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) everything = false;
    std::array<bool, compare::FieldPropertyCatalogue::kCount> ticks{};
    if (everything) {
        ticks.fill(*everything);
    } else {
        for (const QString& raw : wanted.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString item = raw.trimmed();
            bool known = false;
            for (int i = 1; i <= compare::FieldPropertyCatalogue::kCount; ++i) {
                const compare::TFieldProperty& entry = catalogue[i];
                if (item.compare(entry.Name, Qt::CaseInsensitive) == 0 ||
                    item.compare(entry.Caption, Qt::CaseInsensitive) == 0) {
                    ticks[static_cast<std::size_t>(i - 1)] = true;
                    known = true;
                }
            }
            if (!known) {
                QStringList names;
                for (int i = 1; i <= compare::FieldPropertyCatalogue::kCount; ++i) {
                    names << catalogue[i].Name;
                }
                return QStringLiteral("unknown property '%1' (known: %2, or all, none)")
                    .arg(item, names.join(QStringLiteral(", ")));
            }
        }
    }
    for (int i = 1; i <= compare::FieldPropertyCatalogue::kCount; ++i) {
        catalogue[i].Show = ticks[static_cast<std::size_t>(i - 1)];
        catalogue[i].Compare = ticks[static_cast<std::size_t>(i - 1)];
    }
    return {};
}

// Parses the arguments; returns an error text, or empty.
QString parse(const QStringList& args, DiffOptions& options,
              compare::FieldPropertyCatalogue& catalogue) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption sourcePassword(QStringLiteral("source-password"),
                                            QStringLiteral("Source database password."),
                                            QStringLiteral("P"));
    const QCommandLineOption targetPassword(QStringLiteral("target-password"),
                                            QStringLiteral("Target database password."),
                                            QStringLiteral("P"));
    const QCommandLineOption properties(QStringLiteral("properties"),
                                        QStringLiteral("Field properties shown and compared."),
                                        QStringLiteral("LIST"));
    const QCommandLineOption format(QStringLiteral("format"), QStringLiteral("text or json."),
                                    QStringLiteral("FORMAT"), QStringLiteral("text"));
    const QCommandLineOption allTrees(QStringLiteral("all-trees"),
                                      QStringLiteral("Print the structure trees first."));
    parser.addOptions({sourcePassword, targetPassword, properties, format, allTrees});
    if (!parser.parse(QStringList{QStringLiteral("skemvar-cli diff")} + args)) {
        return parser.errorText();
    }
    const QStringList paths = parser.positionalArguments();
    if (paths.size() != 2) return QStringLiteral("expected SOURCE and TARGET");
    options.sourcePath = paths.at(0);
    options.targetPath = paths.at(1);
    options.sourcePassword = parser.value(sourcePassword);
    options.targetPassword = parser.value(targetPassword);
    options.allTrees = parser.isSet(allTrees);
    const QString formatName = parser.value(format);
    if (formatName == QLatin1String("json")) {
        options.json = true;
    } else if (formatName != QLatin1String("text")) {
        return QStringLiteral("unknown format '%1' (text or json)").arg(formatName);
    }
    if (parser.isSet(properties)) return applyProperties(parser.value(properties), catalogue);
    return {};
}

}  // namespace

int runDiff(const QStringList& args, QTextStream& out, QTextStream& err) {
    DiffOptions options;
    compare::FieldPropertyCatalogue catalogue;
    const QString problem = parse(args, options, catalogue);
    if (!problem.isEmpty()) {
        err << "skemvar-cli diff: " << problem << '\n';
        return kTrouble;
    }
    if (!compare::CompareRun::FileExists(options.sourcePath)) {
        err << "Source database file dose not exists.\n";
        return kTrouble;
    }
    if (!compare::CompareRun::FileExists(options.targetPath)) {
        err << "Target database file dose not exists.\n";
        return kTrouble;
    }

    compare::TreeStore tvDb1;
    compare::TreeStore tvDb2;
    compare::TreeStore tvDb1Diff;
    compare::TreeStore tvDb2Diff;
    try {
        compare::CompareRun run(catalogue, nullptr);
        run.Run(options.sourcePath, options.sourcePassword, options.targetPath,
                options.targetPassword, {tvDb1, tvDb2, tvDb1Diff, tvDb2Diff});
    } catch (const compare::DatabaseOpenError& e) {
        err << "skemvar-cli diff: " << e.textNamingFile() << '\n';
        return kTrouble;
    } catch (const automation::AutomationError& e) {
        err << "skemvar-cli diff: " << e.text() << '\n';
        return kTrouble;
    } catch (const std::exception& e) {
        err << "skemvar-cli diff: " << QString::fromLocal8Bit(e.what()) << '\n';
        return kTrouble;
    }

    const bool different = tvDb1Diff.nodeCount() > 1 || tvDb2Diff.nodeCount() > 1;
    if (options.json) {
        TreeJsonWriter writer(out);
        writer.begin();
        if (options.allTrees) {
            writer.writeTree(kSourceHeading, tvDb1, TreeKind::Structure);
            writer.writeTree(kTargetHeading, tvDb2, TreeKind::Structure);
        }
        writer.writeTree(kSourceDiffHeading, tvDb1Diff, TreeKind::Differences);
        writer.writeTree(kTargetDiffHeading, tvDb2Diff, TreeKind::Differences);
        writer.end(different);
    } else {
        TreeTextWriter writer(out);
        if (options.allTrees) {
            writer.write(kSourceHeading, tvDb1, TreeKind::Structure);
            out << '\n';
            writer.write(kTargetHeading, tvDb2, TreeKind::Structure);
            out << '\n';
        }
        writer.write(kSourceDiffHeading, tvDb1Diff, TreeKind::Differences);
        out << '\n';
        writer.write(kTargetDiffHeading, tvDb2Diff, TreeKind::Differences);
    }
    out.flush();
    return different ? kDifferent : kSame;
}

}  // namespace cli
