// Golden scenarios for `skemvar-cli diff`. Each folder under diff/ holds
//   source.json, target.json   descriptions for the database builder, or
//   source.snapshot.json, target.snapshot.json
//                              schema snapshots compared as they are (for
//                              what the builder cannot make)
//   args                       extra arguments, one a line (optional)
//   expected.txt               what the command prints on standard output
//   exit                       the exit code it gives
// The databases are built into the build tree at test time; the command runs
// there with the relative names "source.mdb" and "target.mdb", so the root
// nodes read the same on every machine. Every scenario runs again with a
// schema snapshot in place of either database and of both: the output and
// the exit code must not change.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace {

const QString kScenarios = QStringLiteral(SKEMVAR_SOURCE_DIR "/tests/cli/diff");
const QString kWork = QStringLiteral(SKEMVAR_BINARY_DIR "/tests/cli/diff-work");
const QString kSourceSnapshot = QStringLiteral("source.snapshot.json");
const QString kTargetSnapshot = QStringLiteral("target.snapshot.json");

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

struct ProcessResult {
    int exitCode = -1;
    QString out;
    QString err;
};

ProcessResult runProcess(const QString& program, const QStringList& args, const QString& dir,
                         const QString& outputFile = QString()) {
    QProcess process;
    process.setWorkingDirectory(dir);
    // Reports that say when they were made say the same time on every run.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("0"));
    process.setProcessEnvironment(environment);
    if (!outputFile.isEmpty()) process.setStandardOutputFile(outputFile);
    process.start(program, args);
    ProcessResult r;
    if (!process.waitForFinished(120000)) {
        r.err = QStringLiteral("did not finish: ") + program;
        return r;
    }
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

// Builds NAME.mdb in dir from the scenario's NAME.json.
void build(const QString& scenario, const QString& name, const QString& dir) {
    const ProcessResult r = runProcess(QStringLiteral(SKEMVAR_MKMDB),
                                       {QDir(scenario).filePath(name + QStringLiteral(".json")),
                                        QDir(dir).filePath(name + QStringLiteral(".mdb"))},
                                       dir);
    ASSERT_EQ(r.exitCode, 0) << "mkmdb " << name.toStdString() << ": " << r.err.toStdString();
}

std::vector<std::string> scenarios() {
    std::vector<std::string> names;
    for (const QString& entry : QDir(kScenarios).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        names.push_back(entry.toStdString());
    }
    return names;
}

class DiffGolden : public testing::TestWithParam<std::string> {
protected:
    // Builds the scenario's databases into a fresh folder; fills the
    // arguments and the names of the two sides.
    void prepare(const QString& folder) {
        const QString name = QString::fromStdString(GetParam());
        scenario_ = QDir(kScenarios).filePath(name);
        dir_ = QDir(kWork).filePath(name + folder);
        QDir(dir_).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir_));
        args_ = QStringList{QStringLiteral("diff")};
        const QString extra = readText(QDir(scenario_).filePath(QStringLiteral("args")));
        for (const QString& line : extra.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            args_ << line;
        }
        snapshots_ = QFile::exists(QDir(scenario_).filePath(kSourceSnapshot));
        if (snapshots_) {
            for (const QString& name : {kSourceSnapshot, kTargetSnapshot}) {
                ASSERT_TRUE(QFile::copy(QDir(scenario_).filePath(name), QDir(dir_).filePath(name)));
            }
            source_ = kSourceSnapshot;
            target_ = kTargetSnapshot;
            return;
        }
        build(scenario_, QStringLiteral("source"), dir_);
        // Without target.json the source is compared with itself.
        const bool self = !QFile::exists(QDir(scenario_).filePath(QStringLiteral("target.json")));
        if (!self) build(scenario_, QStringLiteral("target"), dir_);
        if (HasFatalFailure()) return;
        source_ = QStringLiteral("source.mdb");
        target_ = self ? source_ : QStringLiteral("target.mdb");
    }

    ProcessResult diff(const QString& source, const QString& target) const {
        return runProcess(QStringLiteral(SKEMVAR_CLI), args_ + QStringList{source, target}, dir_);
    }

    QString scenario_;
    QString dir_;
    QStringList args_;
    QString source_;
    QString target_;
    bool snapshots_ = false;  // the scenario compares snapshots, not built files
};

TEST_P(DiffGolden, PrintsExpectedTrees) {
    prepare(QString());
    if (HasFatalFailure()) return;
    const ProcessResult r = diff(source_, target_);
    const QString expected = readText(QDir(scenario_).filePath(QStringLiteral("expected.txt")));
    EXPECT_EQ(r.out.toStdString(), expected.toStdString()) << r.err.toStdString();
    EXPECT_EQ(r.exitCode,
              readText(QDir(scenario_).filePath(QStringLiteral("exit"))).trimmed().toInt())
        << r.err.toStdString();
}

TEST_P(DiffGolden, SnapshotsGiveTheSameTreesAsTheirFiles) {
    prepare(QStringLiteral("-snapshot"));
    if (HasFatalFailure()) return;
    if (snapshots_) GTEST_SKIP() << "the scenario's sides are snapshots already";
    // Each snapshot is taken with the name the comparison uses, so that the
    // root nodes agree.
    auto snapshot = [&](const QString& file) {
        const QString json = file + QStringLiteral(".snapshot.json");
        const ProcessResult r =
            runProcess(QStringLiteral(SKEMVAR_CLI), {QStringLiteral("schema"), file}, dir_,
                       QDir(dir_).filePath(json));
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return json;
    };
    const QString sourceSnapshot = snapshot(source_);
    const QString targetSnapshot = snapshot(target_);
    const ProcessResult files = diff(source_, target_);
    ASSERT_TRUE(files.exitCode == 0 || files.exitCode == 1) << files.err.toStdString();
    const struct {
        const char* label;
        QString source;
        QString target;
    } cases[] = {
        {"snapshot against file", sourceSnapshot, target_},
        {"file against snapshot", source_, targetSnapshot},
        {"snapshot against snapshot", sourceSnapshot, targetSnapshot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ProcessResult r = diff(c.source, c.target);
        EXPECT_EQ(r.out.toStdString(), files.out.toStdString()) << r.err.toStdString();
        EXPECT_EQ(r.exitCode, files.exitCode);
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, DiffGolden, testing::ValuesIn(scenarios()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string s = info.param;
                             for (char& c : s) {
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return s;
                         });

}  // namespace
