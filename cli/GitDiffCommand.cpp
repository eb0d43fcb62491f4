#include "cli/GitDiffCommand.h"

#include <QRegularExpression>
#include <exception>

#include "cli/DiffReport.h"
#include "cli/DiffSummary.h"
#include "cli/GitPassword.h"
#include "cli/ObjectsNote.h"
#include "cli/SchemaTextCommand.h"
#include "cli/SchemaTextWriter.h"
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

constexpr int kSame = 0;
constexpr int kDifferent = 1;
constexpr int kTrouble = 2;

const QString kNull = QStringLiteral("/dev/null");
const QString kExitZero = QStringLiteral("--exit-zero");

// git's arguments for one path.
struct GitSide {
    QString file;  // the file git hands over, or /dev/null
    QString hex;
    QString mode;
};

// An object id of git's that says nothing (a work tree file not hashed).
bool nullHex(const QString& hex) {
    static const QRegularExpression zeros(QStringLiteral("^0+$"));
    return hex.isEmpty() || zeros.match(hex).hasMatch();
}

// The text of one side, each line after `sign`; when it cannot be read,
// the one line saying why instead.
void wholeSide(const QString& file, const QString& password, QChar sign, QTextStream& out) {
    try {
        QString text = SchemaTextCommand::render(file, password);
        if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
        if (text.isEmpty()) return;
        for (const QStringView line : QStringView(text).split(u'\n')) out << sign << line << '\n';
        return;
    } catch (const compare::DatabaseOpenError& e) {
        out << SchemaTextCommand::failureLine(file, e.text(), !password.isEmpty()) << '\n';
    } catch (const automation::AutomationError& e) {
        out << SchemaTextCommand::failureLine(file, e.text(), !password.isEmpty()) << '\n';
    } catch (const schema::SnapshotError& e) {
        out << SchemaTextCommand::failureLine(file, e.text(), !password.isEmpty()) << '\n';
    }
}

}  // namespace

const char* const GitDiffCommand::kFlag = "--git";

int GitDiffCommand::run(const QStringList& all, QTextStream& out, QTextStream& err) {
    QStringList args = all.mid(1);
    bool exitZero = false;
    if (!args.isEmpty() && args.first() == kExitZero) {
        exitZero = true;
        args.removeFirst();
    }
    auto status = [&](int code) { return code == kDifferent && exitZero ? kSame : code; };
    if (args.size() == 1) {
        out << "skemvar-cli diff: " << SchemaTextWriter::lineText(args.at(0)) << ": unmerged\n";
        return kSame;
    }
    if (args.size() != 7 && args.size() != 9) {
        err << "skemvar-cli diff: --git expects git's arguments: PATH OLD-FILE OLD-HEX OLD-MODE "
               "NEW-FILE NEW-HEX NEW-MODE (as diff.<driver>.command gets them), not "
            << args.size() << " arguments\n";
        return kTrouble;
    }
    const QString path = args.at(0);
    const GitSide before{args.at(1), args.at(2), args.at(3)};
    const GitSide after{args.at(4), args.at(5), args.at(6)};
    const QString newPath = args.size() == 9 ? args.at(7) : path;
    const QString aName = QStringLiteral("a/") + path;
    const QString bName = QStringLiteral("b/") + newPath;

    QString password;
    QString problem;
    if (!GitPassword::find(password, problem)) {
        out << "skemvar-cli diff " << SchemaTextWriter::lineText(aName) << ' '
            << SchemaTextWriter::lineText(bName) << '\n'
            << "unreadable password: " << SchemaTextWriter::lineText(problem) << '\n';
        return kSame;
    }
    const bool added = before.file == kNull;
    const bool deleted = after.file == kNull;
    out << "skemvar-cli diff " << SchemaTextWriter::lineText(added ? kNull : aName) << ' '
        << SchemaTextWriter::lineText(deleted ? kNull : bName) << '\n';
    if (added && deleted) return kSame;
    if (added) {
        out << "new file mode " << after.mode << '\n';
        wholeSide(after.file, password, QLatin1Char('+'), out);
        return status(kDifferent);
    }
    if (deleted) {
        out << "deleted file mode " << before.mode << '\n';
        wholeSide(before.file, password, QLatin1Char('-'), out);
        return status(kDifferent);
    }
    if (before.mode != after.mode) {
        out << "old mode " << before.mode << '\n' << "new mode " << after.mode << '\n';
    }
    if (args.size() == 9 && !args.at(8).isEmpty()) {
        for (const QStringView line : QStringView(args.at(8)).split(u'\n', Qt::SkipEmptyParts)) {
            out << SchemaTextWriter::lineText(line) << '\n';
        }
    }
    if (!nullHex(before.hex) && before.hex == after.hex) return kSame;

    compare::FieldPropertyCatalogue catalogue;
    for (int i = 1; i <= compare::FieldPropertyCatalogue::kCount; ++i) {
        catalogue[i].Show = true;
        catalogue[i].Compare = true;
    }
    compare::TreeStore tvDb1;
    compare::TreeStore tvDb2;
    compare::TreeStore tvDb1Diff;
    compare::TreeStore tvDb2Diff;
    compare::ObjectComparison objects;
    QString failure;
    QString failedFile;
    try {
        compare::CompareRun run(catalogue, nullptr);
        run.AcceptSnapshots = true;
        run.ObjectKinds = schema::kAllObjectKinds;
        run.SourceName = aName;
        run.TargetName = bName;
        run.Run(before.file, password, after.file, password, {tvDb1, tvDb2, tvDb1Diff, tvDb2Diff});
        objects = std::move(run.Objects);
    } catch (const compare::DatabaseOpenError& e) {
        failure = e.text();
        failedFile = e.path();
    } catch (const automation::AutomationError& e) {
        failure = e.text();
    } catch (const schema::SnapshotError& e) {
        failure = e.text();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    if (!failedFile.isEmpty()) {
        // One side cannot be opened: say which, and let git go on.
        const QString name = failedFile == before.file ? aName : bName;
        out << SchemaTextWriter::lineText(name) << ": "
            << SchemaTextCommand::failureLine(failedFile, failure, !password.isEmpty()) << '\n';
        return kSame;
    }
    if (!failure.isEmpty()) {
        failure.replace(before.file, aName);
        failure.replace(after.file, bName);
        err << "skemvar-cli diff: " << schema::MessageText::shown(failure) << '\n';
        return kTrouble;
    }
    TreeTextWriter writer(out);
    writer.write(kSourceDiffHeading, tvDb1Diff, TreeKind::Differences);
    out << '\n';
    writer.write(kTargetDiffHeading, tvDb2Diff, TreeKind::Differences);
    out << '\n';
    for (const QString& note : unknownObjectsNotes(objects, aName, bName)) out << note << '\n';
    DiffSummary summary = DiffSummary::count(tvDb1Diff, tvDb2Diff);
    summary.countObjects(objects);
    out << summary.line() << '\n';
    const bool different = tvDb1Diff.nodeCount() > 1 || tvDb2Diff.nodeCount() > 1;
    return status(different ? kDifferent : kSame);
}

}  // namespace cli
