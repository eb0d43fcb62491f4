// Golden scenarios for `skemvar-cli diff`. Each folder under diff/ holds
//   source.json, target.json   descriptions for the database builder
//   args                       extra arguments, one a line (optional)
//   expected.txt               what the command prints on standard output
//   exit                       the exit code it gives
// The databases are built into the build tree at test time; the command runs
// there with the relative names "source.mdb" and "target.mdb", so the root
// nodes read the same on every machine.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace {

const QString kScenarios = QStringLiteral(SKEMVAR_SOURCE_DIR "/tests/cli/diff");
const QString kWork = QStringLiteral(SKEMVAR_BINARY_DIR "/tests/cli/diff-work");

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

ProcessResult runProcess(const QString& program, const QStringList& args, const QString& dir) {
    QProcess process;
    process.setWorkingDirectory(dir);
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

class DiffGolden : public testing::TestWithParam<std::string> {};

TEST_P(DiffGolden, PrintsExpectedTrees) {
    const QString name = QString::fromStdString(GetParam());
    const QString scenario = QDir(kScenarios).filePath(name);
    const QString dir = QDir(kWork).filePath(name);
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir));
    build(scenario, QStringLiteral("source"), dir);
    if (QFile::exists(QDir(scenario).filePath(QStringLiteral("target.json")))) {
        build(scenario, QStringLiteral("target"), dir);
    }
    if (HasFatalFailure()) return;

    QStringList args{QStringLiteral("diff")};
    const QString extra = readText(QDir(scenario).filePath(QStringLiteral("args")));
    for (const QString& line : extra.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) args << line;
    // Without target.json the source is compared with itself.
    const bool self = !QFile::exists(QDir(scenario).filePath(QStringLiteral("target.json")));
    args << QStringLiteral("source.mdb")
         << (self ? QStringLiteral("source.mdb") : QStringLiteral("target.mdb"));

    const ProcessResult r = runProcess(QStringLiteral(SKEMVAR_CLI), args, dir);
    const QString expected = readText(QDir(scenario).filePath(QStringLiteral("expected.txt")));
    EXPECT_EQ(r.out.toStdString(), expected.toStdString()) << r.err.toStdString();
    EXPECT_EQ(r.exitCode,
              readText(QDir(scenario).filePath(QStringLiteral("exit"))).trimmed().toInt())
        << r.err.toStdString();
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
