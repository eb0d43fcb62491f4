// Golden scenarios for `skemvar-cli schema --format text`. Each folder
// under schema-text/ holds
//   database.json   a description for the database builder
//   expected.txt    what the command prints for the database it builds
// The text must come out the same, byte for byte, from the database under
// another name in another folder with --git (as git's textconv hands over
// a temporary copy), and from the schema snapshot of the database.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace {

const QString kScenarios = QStringLiteral(SKEMVAR_SOURCE_DIR "/tests/cli/schema-text");
const QString kWork = QStringLiteral(SKEMVAR_BINARY_DIR "/tests/cli/schema-text-work");

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

struct ProcessResult {
    int exitCode = -1;
    QByteArray out;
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
    r.out = process.readAllStandardOutput();
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

std::vector<std::string> scenarios() {
    std::vector<std::string> names;
    for (const QString& entry : QDir(kScenarios).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        names.push_back(entry.toStdString());
    }
    return names;
}

class SchemaTextGolden : public testing::TestWithParam<std::string> {};

TEST_P(SchemaTextGolden, PrintsTheExpectedTextFromEveryForm) {
    const QString name = QString::fromStdString(GetParam());
    const QString scenario = QDir(kScenarios).filePath(name);
    const QString dir = QDir(kWork).filePath(name);
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/elsewhere")));
    const ProcessResult built = runProcess(
        QStringLiteral(SKEMVAR_MKMDB),
        {QDir(scenario).filePath(QStringLiteral("database.json")), QStringLiteral("database.mdb")},
        dir);
    ASSERT_EQ(built.exitCode, 0) << built.err.toStdString();
    const QByteArray expected = readBytes(QDir(scenario).filePath(QStringLiteral("expected.txt")));
    ASSERT_FALSE(expected.isEmpty());

    const QString cli = QStringLiteral(SKEMVAR_CLI);
    const ProcessResult text = runProcess(cli,
                                          {QStringLiteral("schema"), QStringLiteral("--format"),
                                           QStringLiteral("text"), QStringLiteral("database.mdb")},
                                          dir);
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_EQ(text.out.toStdString(), expected.toStdString());
    EXPECT_FALSE(text.out.startsWith("\xef\xbb\xbf")) << "no byte order mark";
    EXPECT_FALSE(text.out.contains('\r'));

    // git's textconv: a temporary copy under a name of its own.
    const QString copy = dir + QStringLiteral("/elsewhere/Xy12Ab_database.mdb");
    ASSERT_TRUE(QFile::copy(QDir(dir).filePath(QStringLiteral("database.mdb")), copy));
    const ProcessResult git =
        runProcess(cli, {QStringLiteral("schema"), QStringLiteral("--git"), copy}, kWork);
    EXPECT_EQ(git.exitCode, 0) << git.err.toStdString();
    EXPECT_EQ(git.out.toStdString(), expected.toStdString());

    // The snapshot of the database gives the same text.
    const ProcessResult snapshot =
        runProcess(cli, {QStringLiteral("schema"), QStringLiteral("database.mdb")}, dir);
    ASSERT_EQ(snapshot.exitCode, 0) << snapshot.err.toStdString();
    QFile json(QDir(dir).filePath(QStringLiteral("database.json")));
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(snapshot.out);
    json.close();
    const ProcessResult fromSnapshot =
        runProcess(cli,
                   {QStringLiteral("schema"), QStringLiteral("--format"), QStringLiteral("text"),
                    QStringLiteral("database.json")},
                   dir);
    EXPECT_EQ(fromSnapshot.exitCode, 0) << fromSnapshot.err.toStdString();
    EXPECT_EQ(fromSnapshot.out.toStdString(), expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Scenarios, SchemaTextGolden, testing::ValuesIn(scenarios()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace

namespace {

// With --git a file that cannot be read is one line and exit status 0, so
// that git goes on; the line never names the path git handed over. Without
// --git it is an error.
TEST(SchemaTextGit, AnUnreadableFileIsOneLineWithoutItsPath) {
    const QString dir = QDir(kWork).filePath(QStringLiteral("unreadable/Qz9_tmp"));
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/folder.mdb")));
    QFile junk(dir + QStringLiteral("/junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    struct Case {
        const char* name;
        const char* starts;
    };
    const Case cases[] = {
        {"missing.mdb", "unreadable database: "},
        {"folder.mdb", "unreadable database: "},
        {"junk.mdb", "unreadable database: "},
    };
    for (const Case& c : cases) {
        const QString file = QDir(dir).filePath(QLatin1String(c.name));
        const ProcessResult git =
            runProcess(QStringLiteral(SKEMVAR_CLI),
                       {QStringLiteral("schema"), QStringLiteral("--git"), file}, kWork);
        EXPECT_EQ(git.exitCode, 0) << c.name << ": " << git.err.toStdString();
        EXPECT_TRUE(git.out.startsWith(c.starts)) << c.name << ": " << git.out.toStdString();
        EXPECT_EQ(git.out.count('\n'), 1) << c.name << ": " << git.out.toStdString();
        EXPECT_FALSE(git.out.contains("Qz9_tmp")) << c.name << ": " << git.out.toStdString();
        const ProcessResult plain = runProcess(
            QStringLiteral(SKEMVAR_CLI),
            {QStringLiteral("schema"), QStringLiteral("--format"), QStringLiteral("text"), file},
            kWork);
        EXPECT_EQ(plain.exitCode, 2) << c.name;
        EXPECT_TRUE(plain.out.isEmpty()) << c.name;
        EXPECT_TRUE(plain.err.startsWith(QLatin1String("skemvar-cli schema: ")))
            << plain.err.toStdString();
    }
}

}  // namespace
