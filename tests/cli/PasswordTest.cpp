// Passwords out of sight: files, standard input and environment variables,
// which of them wins, and that no password text reaches any output.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/dao/DaoServers.h"
#include "tools/mkmdb/DatabaseWriter.h"

namespace {

QString workFolder() {
    static QTemporaryDir dir(QStringLiteral(SKEMVAR_BINARY_DIR "/tests/cli/password-XXXXXX"));
    return dir.path();
}
const QString kWork = workFolder();
const QString kRight = QStringLiteral("Open Sesame 7");
const QString kWrong = QStringLiteral("Close Sesame 9");

struct Result {
    int code = -1;
    QString out;
    QString err;
};

// Runs the executable with only the given SKEMVAR_ variables set, and
// `input` on standard input.
Result runCli(const QStringList& args, const QList<std::pair<QString, QString>>& env = {},
              const QByteArray& input = {}) {
    QProcess process;
    process.setWorkingDirectory(kWork);
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const QString& name : e.keys()) {
        if (name.startsWith(QLatin1String("SKEMVAR_"))) e.remove(name);
    }
    for (const auto& [name, value] : env) e.insert(name, value);
    process.setProcessEnvironment(e);
    process.start(QStringLiteral(SKEMVAR_CLI), args);
    process.write(input);
    process.closeWriteChannel();
    Result r;
    if (!process.waitForFinished(120000)) return r;
    r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

void writeFile(const char* name, const QByteArray& bytes) {
    QFile file(QDir(kWork).filePath(QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class Passwords : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dao::registerServers();
        mkmdb::DatabaseDesc desc;
        mkmdb::TableDesc t;
        t.name = QStringLiteral("T");
        t.columns.append(mkmdb::ColumnDesc(QStringLiteral("ID"), mkmdb::ColumnType::Long));
        desc.tables.append(t);
        mkmdb::writeDatabase(desc, QDir(kWork).filePath(QStringLiteral("plain.mdb")));
        desc.password = kRight;
        mkmdb::writeDatabase(desc, QDir(kWork).filePath(QStringLiteral("locked.mdb")));
        writeFile("right.txt", kRight.toUtf8() + "\r\nsecond line\n");
        writeFile("wrong.txt", kWrong.toUtf8());
    }
};

TEST_F(Passwords, EveryChannelReachesItsSideAndTheFirstGivenWins) {
    using Env = QList<std::pair<QString, QString>>;
    const QString src = QStringLiteral("SKEMVAR_SOURCE_PASSWORD");
    const QString tgt = QStringLiteral("SKEMVAR_TARGET_PASSWORD");
    const QString both = QStringLiteral("SKEMVAR_PASSWORD");
    const struct {
        const char* label;
        QStringList args;
        Env env;
        QByteArray input;
        int code;
    } cases[] = {
        {"source file",
         {"--source-password-file", "right.txt", "locked.mdb", "plain.mdb"},
         {},
         {},
         0},
        {"target file",
         {"--target-password-file", "right.txt", "plain.mdb", "locked.mdb"},
         {},
         {},
         0},
        {"shared file", {"--password-file", "right.txt", "locked.mdb", "locked.mdb"}, {}, {}, 0},
        {"standard input for both",
         {"--password-file", "-", "locked.mdb", "locked.mdb"},
         {},
         kRight.toUtf8() + "\n",
         0},
        {"standard input for one side",
         {"--target-password-file", "-", "plain.mdb", "locked.mdb"},
         {},
         kRight.toUtf8(),
         0},
        {"side variables", {"locked.mdb", "locked.mdb"}, {{src, kRight}, {tgt, kRight}}, {}, 0},
        {"shared variable", {"locked.mdb", "locked.mdb"}, {{both, kRight}}, {}, 0},
        {"side variable before shared",
         {"locked.mdb", "plain.mdb"},
         {{src, kWrong}, {both, kRight}},
         {},
         2},
        {"shared file before variables",
         {"--password-file", "wrong.txt", "locked.mdb", "plain.mdb"},
         {{src, kRight}},
         {},
         2},
        {"side file before shared file",
         {"--password-file", "wrong.txt", "--source-password-file", "right.txt", "locked.mdb",
          "plain.mdb"},
         {},
         {},
         0},
        {"the present option still works",
         {"--source-password", kRight, "locked.mdb", "plain.mdb"},
         {{src, kWrong}},
         {},
         0},
        {"a wrong password",
         {"--source-password-file", "wrong.txt", "locked.mdb", "plain.mdb"},
         {},
         {},
         2},
        {"schema, file", {"schema", "--password-file", "right.txt", "locked.mdb"}, {}, {}, 0},
        {"schema, standard input",
         {"schema", "--password-file", "-", "locked.mdb"},
         {},
         kRight.toUtf8(),
         0},
        {"schema, variable", {"schema", "locked.mdb"}, {{both, kRight}}, {}, 0},
        {"schema, wrong variable", {"schema", "locked.mdb"}, {{both, kWrong}}, {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QStringList args = c.args;
        if (args.first() != QLatin1String("schema")) args.prepend(QStringLiteral("diff"));
        const Result r = runCli(args, c.env, c.input);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        if (c.code == 2) {
            EXPECT_TRUE(r.err.contains(QLatin1String("Not a valid password.")))
                << r.err.toStdString();
        }
        // No password text in any output, right or wrong.
        for (const QString& secret : {kRight, kWrong}) {
            EXPECT_FALSE(r.out.contains(secret)) << r.out.toStdString();
            EXPECT_FALSE(r.err.contains(secret)) << r.err.toStdString();
        }
    }
}

TEST_F(Passwords, ProblemsWithTheChannelsNameTheOptionOrFileOnly) {
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"diff", "--source-password-file", "none.txt", "locked.mdb", "plain.mdb"},
         "cannot read the password file 'none.txt'"},
        {{"diff", "--source-password", "x", "--source-password-file", "right.txt", "locked.mdb",
          "plain.mdb"},
         "give --source-password or --source-password-file, not both"},
        {{"schema", "--password-file", "none.txt", "locked.mdb"},
         "cannot read the password file 'none.txt'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const Result r = runCli(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(kRight));
    }
}

// A password is a line: no more than a bounded start of a file is read,
// and what is neither a regular file nor a pipe is refused at once.
TEST_F(Passwords, PasswordFilesAreReadWithinBounds) {
    writeFile("long-line.txt", QByteArray(1 << 20, 'p'));
    writeFile("long-tail.txt", kRight.toUtf8() + "\n" + QByteArray(64 << 20, 'q'));
    const QString folder = QDir(kWork).filePath(QStringLiteral("folder"));
    QDir().mkpath(folder);
    const struct {
        QStringList args;
        QByteArray input;
        int code;
        const char* message;
    } cases[] = {
        {{"schema", "--password-file", "/dev/zero", "locked.mdb"},
         {},
         2,
         "cannot read the password file '/dev/zero': it is a character device, not a regular "
         "file or a pipe"},
        {{"diff", "--password-file", "folder", "locked.mdb", "locked.mdb"},
         {},
         2,
         "cannot read the password file 'folder': it is a folder, not a regular file or a pipe"},
        {{"schema", "--password-file", "long-line.txt", "locked.mdb"},
         {},
         2,
         "the first line of the password file 'long-line.txt' is longer than 4096 bytes"},
        {{"schema", "--password-file", "-", "locked.mdb"},
         QByteArray(100000, 'p'),
         2,
         "the first line of standard input is longer than 4096 bytes"},
        // Only the first line is read, however long the rest.
        {{"schema", "--password-file", "long-tail.txt", "locked.mdb"}, {}, 0, ""},
        // A pipe is a password file too.
        {{"schema", "--password-file", "/dev/stdin", "locked.mdb"}, kRight.toUtf8() + "\n", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Result r = runCli(c.args, {}, c.input);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
        if (c.code != 0) {
            EXPECT_TRUE(r.out.isEmpty());
        }
    }
}

TEST_F(Passwords, NoReportHoldsThePassword) {
    for (const char* format : {"text", "json", "html", "markdown"}) {
        SCOPED_TRACE(format);
        const Result r =
            runCli({"diff", "--all-trees", "--format", format, "--source-password", kRight,
                    "--target-password-file", "right.txt", "locked.mdb", "locked.mdb"});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(kRight));
        EXPECT_FALSE(r.err.contains(kRight));
    }
    const Result snapshot = runCli({"schema", "--password-file", "right.txt", "locked.mdb"});
    EXPECT_EQ(snapshot.code, 0);
    EXPECT_FALSE(snapshot.out.contains(kRight));
}

}  // namespace
