#include "cli/DiffCommand.h"

#include <sys/stat.h>

#include <QCommandLineParser>
#include <QFile>
#include <cerrno>
#include <exception>
#include <optional>

#include "cli/CliVersion.h"
#include "cli/DiffReport.h"
#include "cli/DiffSummary.h"
#include "cli/HtmlReportWriter.h"
#include "cli/MarkdownReportWriter.h"
#include "cli/ObjectsNote.h"
#include "cli/PasswordOptions.h"
#include "cli/ProgressLine.h"
#include "cli/TreeJsonWriter.h"
#include "cli/TreeTextWriter.h"
#include "compare/core/CompareRun.h"
#include "compare/core/DatabaseOpenError.h"
#include "compare/core/FieldPropertyCatalogue.h"
#include "compare/core/TreeStore.h"
#include "platform/automation/AutomationError.h"
#include "schema/MessageText.h"
#include "schema/SnapshotError.h"

namespace cli {

namespace {

// Exit codes, as diff(1) has them.
constexpr int kSame = 0;
constexpr int kDifferent = 1;
constexpr int kTrouble = 2;

enum class Format { Text, Json, Html, Markdown };

const PasswordOptions::Side kSourceSide{QStringLiteral("source-password"),
                                        QStringLiteral("source-password-file"),
                                        QStringLiteral("SKEMVAR_SOURCE_PASSWORD")};
const PasswordOptions::Side kTargetSide{QStringLiteral("target-password"),
                                        QStringLiteral("target-password-file"),
                                        QStringLiteral("SKEMVAR_TARGET_PASSWORD")};
const QString kSharedPasswordFile = QStringLiteral("password-file");

const char* const kHelp =
    "usage: skemvar-cli diff [options] SOURCE TARGET\n"
    "\n"
    "Compares the structure of two Access databases: the tables, fields and\n"
    "field properties one has that the other lacks or holds differently.\n"
    "SOURCE and TARGET are database files (.mdb, .accdb) or schema snapshots\n"
    "written by 'skemvar-cli schema'; a snapshot gives the trees its database\n"
    "would give.\n"
    "\n"
    "Options:\n"
    "  --format text|json|html|markdown\n"
    "                      what to print (default text); html is one\n"
    "                      self-contained page, markdown suits a review\n"
    "  --all-trees         print the two structure trees before the differences\n"
    "  --objects LIST|all  what is compared beside the tables and fields,\n"
    "                      comma-separated: tables (nothing more), indexes,\n"
    "                      relationships, links, queries, modules, references,\n"
    "                      macros, forms, reports (the VBA project's settings\n"
    "                      come with modules or references; default all)\n"
    "  --code-case ignore|exact\n"
    "                      whether VBA code lines that differ only in letter\n"
    "                      case outside strings and comments differ (default\n"
    "                      ignore: they are passed over and counted)\n"
    "  --form-noise        compare too the form and report properties that\n"
    "                      Access rewrites on every save or that differ between\n"
    "                      machines (GUID, NameMap, printer settings, ...)\n"
    "  --properties LIST|all|none\n"
    "                      field properties shown and compared, by name or\n"
    "                      caption, comma-separated (default Type,Size)\n"
    "  --source-password-file FILE, --target-password-file FILE\n"
    "                      read that side's password from the first line of\n"
    "                      FILE ('-': standard input)\n"
    "  --password-file FILE\n"
    "                      the same, for both sides\n"
    "  --source-password P, --target-password P\n"
    "                      the password itself; avoid it: see below\n"
    "  --quiet             no progress line\n"
    "  --git ARGS          (first) git's external diff driver, called with git's\n"
    "                      seven arguments: see skemvar-cli(1), GIT\n"
    "  -h, --help          print this help\n"
    "  --version           print the version\n"
    "\n"
    "Passwords: an argument is visible to every user of the machine in the\n"
    "process list while the command runs. A password file readable only by\n"
    "you, standard input, or the environment variables SKEMVAR_SOURCE_PASSWORD,\n"
    "SKEMVAR_TARGET_PASSWORD and SKEMVAR_PASSWORD (both sides) keep it out of\n"
    "sight. For each side the first given wins: its own option, --password-file,\n"
    "its own variable, SKEMVAR_PASSWORD. No password is ever printed.\n"
    "\n"
    "Exit status: 0 no differences, 1 differences, 2 trouble.\n";

struct DiffOptions {
    QString sourcePath;
    QString sourcePassword;
    QString targetPath;
    QString targetPassword;
    Format format = Format::Text;
    bool allTrees = false;
    bool formNoise = false;
    schema::ObjectKinds objects = schema::kAllObjectKinds;
    compare::CodeCase codeCase = compare::CodeCase::Ignore;
    bool quiet = false;
    bool help = false;
    bool version = false;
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

// "all", or a comma-separated list of tables, indexes, relationships, links,
// queries, modules, references and macros; "tables" alone asks for the tables and fields only,
// which are always compared. Returns an error text, or empty.
QString applyObjects(const QString& choice, schema::ObjectKinds& kinds) {
    static const std::pair<const char*, schema::ObjectKinds> kNames[] = {
        {"all", schema::kAllObjectKinds},    {"tables", 0},
        {"indexes", schema::kObjectIndexes}, {"relationships", schema::kObjectRelationships},
        {"links", schema::kObjectLinks},     {"queries", schema::kObjectQueries},
        {"modules", schema::kObjectModules}, {"references", schema::kObjectReferences},
        {"macros", schema::kObjectMacros},   {"forms", schema::kObjectForms},
        {"reports", schema::kObjectReports}};
    kinds = 0;
    const QStringList items = choice.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (items.isEmpty()) return QStringLiteral("--objects needs a list");
    for (const QString& raw : items) {
        const QString item = raw.trimmed();
        bool known = false;
        for (const auto& [name, bits] : kNames) {
            if (item.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
                kinds |= bits;
                known = true;
            }
        }
        if (!known) {
            return QStringLiteral(
                       "unknown object kind '%1' (tables, indexes, relationships, links, queries, "
                       "modules, references, macros, forms, reports or all)")
                .arg(item);
        }
    }
    return {};
}

// Parses the arguments; returns an error text, or empty.
QString parse(const QStringList& args, DiffOptions& options,
              compare::FieldPropertyCatalogue& catalogue) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(PasswordOptions::options(kSourceSide, QStringLiteral("Source password."),
                                               QStringLiteral("Source password file.")));
    parser.addOptions(PasswordOptions::options(kTargetSide, QStringLiteral("Target password."),
                                               QStringLiteral("Target password file.")));
    const QCommandLineOption sharedFile(kSharedPasswordFile, QStringLiteral("Password file."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption properties(QStringLiteral("properties"),
                                        QStringLiteral("Field properties shown and compared."),
                                        QStringLiteral("LIST"));
    const QCommandLineOption objects(QStringLiteral("objects"),
                                     QStringLiteral("Objects compared beside the tables."),
                                     QStringLiteral("LIST"));
    const QCommandLineOption codeCase(QStringLiteral("code-case"),
                                      QStringLiteral("Letter case in VBA code."),
                                      QStringLiteral("CASE"), QStringLiteral("ignore"));
    const QCommandLineOption format(QStringLiteral("format"), QStringLiteral("Output format."),
                                    QStringLiteral("FORMAT"), QStringLiteral("text"));
    const QCommandLineOption allTrees(QStringLiteral("all-trees"),
                                      QStringLiteral("Print the structure trees first."));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("No progress line."));
    const QCommandLineOption formNoise(QStringLiteral("form-noise"),
                                       QStringLiteral("Compare the forms' noise properties too."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Help."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Version."));
    parser.addOptions({sharedFile, properties, objects, codeCase, format, allTrees, quiet,
                       formNoise, help, version});
    if (!parser.parse(QStringList{QStringLiteral("skemvar-cli diff")} + args)) {
        return parser.errorText();
    }
    options.help = parser.isSet(help);
    options.version = parser.isSet(version);
    if (options.help || options.version) return {};
    const QStringList paths = parser.positionalArguments();
    if (paths.size() != 2) return QStringLiteral("expected SOURCE and TARGET");
    options.sourcePath = paths.at(0);
    options.targetPath = paths.at(1);
    options.allTrees = parser.isSet(allTrees);
    options.quiet = parser.isSet(quiet);
    options.formNoise = parser.isSet(formNoise);
    const QString formatName = parser.value(format);
    if (formatName == QLatin1String("json")) {
        options.format = Format::Json;
    } else if (formatName == QLatin1String("html")) {
        options.format = Format::Html;
    } else if (formatName == QLatin1String("markdown")) {
        options.format = Format::Markdown;
    } else if (formatName != QLatin1String("text")) {
        return QStringLiteral("unknown format '%1' (text, json, html or markdown)").arg(formatName);
    }
    const QString caseName = parser.value(codeCase);
    if (caseName == QLatin1String("exact")) {
        options.codeCase = compare::CodeCase::Exact;
    } else if (caseName != QLatin1String("ignore")) {
        return QStringLiteral("unknown code case '%1' (ignore or exact)").arg(caseName);
    }
    if (parser.isSet(objects)) {
        const QString problem = applyObjects(parser.value(objects), options.objects);
        if (!problem.isEmpty()) return problem;
    }
    if (parser.isSet(properties)) {
        const QString problem = applyProperties(parser.value(properties), catalogue);
        if (!problem.isEmpty()) return problem;
    }
    PasswordOptions passwords;
    QString problem;
    if (!passwords.resolve(parser, kSourceSide, kSharedPasswordFile, options.sourcePassword,
                           problem) ||
        !passwords.resolve(parser, kTargetSide, kSharedPasswordFile, options.targetPassword,
                           problem)) {
        return problem;
    }
    return {};
}

// What the progress line says during a step.
QString stepText(compare::CompareStep step, const DiffOptions& o, int done, int total) {
    using compare::CompareStep;
    const QString source = schema::MessageText::escaped(o.sourcePath);
    const QString target = schema::MessageText::escaped(o.targetPath);
    QString what;
    switch (step) {
        case CompareStep::OpenSource:
            return QStringLiteral("skemvar-cli: opening %1").arg(source);
        case CompareStep::OpenTarget:
            return QStringLiteral("skemvar-cli: opening %1").arg(target);
        case CompareStep::SourceStructure:
            what = QStringLiteral("reading %1").arg(source);
            break;
        case CompareStep::TargetStructure:
            what = QStringLiteral("reading %1").arg(target);
            break;
        case CompareStep::SourceDifferences:
            what = QStringLiteral("comparing %1 with %2").arg(source, target);
            break;
        case CompareStep::TargetDifferences:
            what = QStringLiteral("comparing %1 with %2").arg(target, source);
            break;
    }
    return QStringLiteral("skemvar-cli: %1: table %2 of %3").arg(what).arg(done).arg(total);
}

// True when nothing at all is found at `path` (nor is there a folder on
// the way to it): the case the "does not exist" messages are for. A folder,
// a loop of symbolic links or a file behind a folder that may not be
// searched is left to the engine, which names the file and the reason.
bool missing(const QString& path) {
    if (path.isEmpty()) return true;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) return false;
    return errno == ENOENT || errno == ENOTDIR;
}

QString shown(const QString& text) {
    return schema::MessageText::shown(text);
}

QDateTime reportTime() {
    // Reproducible builds fix the time through SOURCE_DATE_EPOCH.
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    const QDateTime now =
        ok ? QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC) : QDateTime::currentDateTimeUtc();
    return now.addMSecs(-now.time().msec());
}

}  // namespace

QString diffHelp() {
    return QString::fromLatin1(kHelp);
}

int runDiff(const QStringList& args, QTextStream& out, QTextStream& err) {
    DiffOptions options;
    compare::FieldPropertyCatalogue catalogue;
    const QString problem = parse(args, options, catalogue);
    if (!problem.isEmpty()) {
        err << "skemvar-cli diff: " << shown(problem) << '\n';
        return kTrouble;
    }
    if (options.help) {
        out << kHelp;
        return kSame;
    }
    if (options.version) {
        out << versionLine() << '\n';
        return kSame;
    }
    if (missing(options.sourcePath)) {
        err << "Source database file dose not exists.\n";
        return kTrouble;
    }
    if (missing(options.targetPath)) {
        err << "Target database file dose not exists.\n";
        return kTrouble;
    }

    compare::TreeStore tvDb1;
    compare::TreeStore tvDb2;
    compare::TreeStore tvDb1Diff;
    compare::TreeStore tvDb2Diff;
    compare::ObjectComparison objects;
    {
        ProgressLine progress(err, !options.quiet && ProgressLine::stderrIsTerminal());
        try {
            compare::CompareRun run(catalogue, nullptr);
            run.AcceptSnapshots = true;
            run.ObjectKinds = options.objects;
            run.CodeCase = options.codeCase;
            if (options.formNoise) run.FormNoise = compare::FormNoise::Show;
            compare::CompareStep shown = compare::CompareStep::OpenSource;
            run.progress = [&](compare::CompareStep step, int done, int total) {
                progress.update(stepText(step, options, done, total), step != shown);
                shown = step;
            };
            run.Run(options.sourcePath, options.sourcePassword, options.targetPath,
                    options.targetPassword, {tvDb1, tvDb2, tvDb1Diff, tvDb2Diff});
            objects = std::move(run.Objects);
        } catch (const compare::DatabaseOpenError& e) {
            progress.finish();
            err << "skemvar-cli diff: " << shown(e.textNamingFile()) << '\n';
            return kTrouble;
        } catch (const automation::AutomationError& e) {
            progress.finish();
            err << "skemvar-cli diff: " << shown(e.text()) << '\n';
            return kTrouble;
        } catch (const schema::SnapshotError& e) {
            progress.finish();
            err << "skemvar-cli diff: " << shown(e.text()) << '\n';
            return kTrouble;
        } catch (const std::exception& e) {
            progress.finish();
            err << "skemvar-cli diff: " << shown(QString::fromLocal8Bit(e.what())) << '\n';
            return kTrouble;
        }
    }

    const bool different = tvDb1Diff.nodeCount() > 1 || tvDb2Diff.nodeCount() > 1;
    DiffSummary summary = DiffSummary::count(tvDb1Diff, tvDb2Diff);
    if (options.objects != 0) summary.countObjects(objects);
    const DiffReport report{options.sourcePath,
                            options.targetPath,
                            reportTime(),
                            tvDb1,
                            tvDb2,
                            tvDb1Diff,
                            tvDb2Diff,
                            options.allTrees,
                            summary,
                            options.objects != 0 ? &objects : nullptr,
                            unknownObjectsNotes(objects, options.sourcePath, options.targetPath) +
                                unnamedPropertiesNotes(objects)};
    switch (options.format) {
        case Format::Json: {
            TreeJsonWriter writer(out);
            writer.begin();
            if (options.allTrees) {
                writer.writeTree(kSourceHeading, tvDb1, TreeKind::Structure);
                writer.writeTree(kTargetHeading, tvDb2, TreeKind::Structure);
            }
            writer.writeTree(kSourceDiffHeading, tvDb1Diff, TreeKind::Differences);
            writer.writeTree(kTargetDiffHeading, tvDb2Diff, TreeKind::Differences);
            if (report.objects) writer.writeObjects(*report.objects);
            writer.end(different);
            break;
        }
        case Format::Html:
            HtmlReportWriter(out).write(report);
            break;
        case Format::Markdown:
            MarkdownReportWriter(out).write(report);
            break;
        case Format::Text: {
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
            out << '\n';
            for (const QString& note : report.notes) out << note << '\n';
            out << report.summary.line() << '\n';
            break;
        }
    }
    out.flush();
    if (summary.failedQueries > 0) {
        // Everything else is compared; the report shows which failed.
        err << "skemvar-cli diff: "
            << (summary.failedQueries == 1
                    ? QStringLiteral("1 query could not be read")
                    : QStringLiteral("%1 queries could not be read").arg(summary.failedQueries))
            << "; the rest is compared\n";
        return kTrouble;
    }
    return different ? kDifferent : kSame;
}

}  // namespace cli
