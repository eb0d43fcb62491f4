// `skemvar-cli diff` run in-process: argument errors, the missing-file
// checks, passwords and damaged input, on databases made by the builder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>
#include <vector>

#include "cli/DiffCommand.h"
#include "platform/dao/DaoServers.h"
#include "tools/mkmdb/DatabaseWriter.h"

namespace {

// Each test process works in a folder of its own: ctest runs the cases of this
// suite as separate processes at the same time.
QString workFolder() {
    static QTemporaryDir dir(QStringLiteral(SKEMVAR_BINARY_DIR "/tests/cli/diff-command-XXXXXX"));
    return dir.path();
}
const QString kWork = workFolder();

struct Result {
    int code;
    QString out;
    QString err;
};

Result diff(const QStringList& args) {
    QString out;
    QString err;
    int code;
    {
        QTextStream o(&out);
        QTextStream e(&err);
        code = cli::runDiff(args, o, e);
    }
    return {code, out, err};
}

class DiffCommand : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dao::registerServers();
        ASSERT_TRUE(QDir(kWork).exists());
        mkmdb::DatabaseDesc plain;
        mkmdb::TableDesc table;
        table.name = QStringLiteral("T");
        table.columns.append(mkmdb::ColumnDesc(QStringLiteral("ID"), mkmdb::ColumnType::Long));
        plain.tables.append(table);
        mkmdb::writeDatabase(plain, path("plain.mdb"));
        mkmdb::DatabaseDesc locked = plain;
        locked.password = QStringLiteral("s3cret");
        mkmdb::writeDatabase(locked, path("locked.mdb"));
        locked.password = QStringLiteral("se;cr=et;pwd=x");
        mkmdb::writeDatabase(locked, path("odd.mdb"));
        QFile foreign(path("foreign.mdb"));
        ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
        foreign.write(QByteArray("This is a text file, not a database.\n").repeated(200));
    }

    static QString path(const char* name) { return QDir(kWork).filePath(QLatin1String(name)); }
};

TEST_F(DiffCommand, BadArgumentsExitTwo) {
    const QString p = path("plain.mdb");
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{}, "expected SOURCE and TARGET"},
        {{p}, "expected SOURCE and TARGET"},
        {{p, p, p}, "expected SOURCE and TARGET"},
        {{QStringLiteral("--format"), QStringLiteral("xml"), p, p}, "unknown format 'xml'"},
        {{QStringLiteral("--properties"), QStringLiteral("Type,Colour"), p, p},
         "unknown property 'Colour'"},
        {{QStringLiteral("--bogus"), p, p}, "bogus"},
        {{p, p, QStringLiteral("--source-password")}, "source-password"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Result r = diff(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
    }
}

TEST_F(DiffCommand, MissingFilesAreCheckedSourceFirst) {
    const QString p = path("plain.mdb");
    const QString none = path("none.mdb");
    const char* source = "Source database file dose not exists.\n";
    const char* target = "Target database file dose not exists.\n";
    // A symbolic link to nothing, and a path through a file as if a folder:
    // nothing is there either.
    const QString dangling = path("dangling.mdb");
    QFile::remove(dangling);
    ASSERT_EQ(
        ::symlink(QFile::encodeName(none).constData(), QFile::encodeName(dangling).constData()), 0);
    const QString throughFile = p + QStringLiteral("/inner.mdb");
    const struct {
        QString source;
        QString target;
        const char* message;
    } cases[] = {
        {none, p, source},      {none, none, source},     {QString(), p, source},
        {dangling, p, source},  {throughFile, p, source}, {p, none, target},
        {p, QString(), target}, {p, dangling, target},    {none, kWork, source},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.source + QStringLiteral(" | ") + c.target).toStdString());
        const Result r = diff({c.source, c.target});
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err, QLatin1String(c.message));
    }
}

// A path that is there but cannot be read is not called missing: the
// message names the file and says why, as `schema` does.
TEST_F(DiffCommand, UnreadablePathsGiveTheirReasonNamingTheFile) {
    const QString p = path("plain.mdb");
    const QString loop = path("loop.mdb");
    QFile::remove(loop);
    ASSERT_EQ(::symlink("loop.mdb", QFile::encodeName(loop).constData()), 0);
    struct Case {
        QString path;
        QString reason;
    };
    std::vector<Case> cases = {
        {kWork, QStringLiteral("it is a folder, not a database file.")},
        {loop, QStringLiteral("Too many levels of symbolic links.")},
    };
    const QString closed = path("closed");
    QDir().mkpath(closed);
    const QString inside = QDir(closed).filePath(QStringLiteral("inside.mdb"));
    QFile::remove(inside);
    ASSERT_TRUE(QFile::copy(p, inside));
    ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), 0600), 0);  // not searchable
    if (::geteuid() != 0) {  // the superuser searches any folder
        cases.push_back({inside, QStringLiteral("permission denied.")});
    }
    for (const Case& c : cases) {
        for (const bool onSource : {true, false}) {
            SCOPED_TRACE((c.path + (onSource ? " as source" : " as target")).toStdString());
            const Result r = onSource ? diff({c.path, p}) : diff({p, c.path});
            EXPECT_EQ(r.code, 2);
            EXPECT_TRUE(r.out.isEmpty());
            EXPECT_EQ(
                r.err,
                QStringLiteral("skemvar-cli diff: Cannot read '%1': %2\n").arg(c.path, c.reason));
        }
    }
    ::chmod(QFile::encodeName(closed).constData(), 0700);
}

// A file name is shown with its control characters escaped, as the trees
// show texts: a newline in it does not split the message.
TEST_F(DiffCommand, FileNamesInMessagesAreEscaped) {
    const QString odd = path("new\nline\x1b[2J.mdb");
    QFile::remove(odd);
    ASSERT_TRUE(QFile::copy(path("foreign.mdb"), odd));
    const Result r = diff({path("plain.mdb"), odd});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QLatin1Char('\x1b')));
    EXPECT_TRUE(r.err.contains(QLatin1String("new\\nline\\x1b[2J.mdb"))) << r.err.toStdString();
}

// Standard output that cannot be written (a full disk) is an error naming
// what was lost, not a silent success. Run as processes writing to
// /dev/full.
TEST_F(DiffCommand, AFailedWriteToStandardOutputExitsTwoNamingIt) {
    const QString p = path("plain.mdb");
    const struct {
        QStringList args;
        const char* what;
    } cases[] = {
        {{QStringLiteral("schema"), p}, "the schema snapshot"},
        {{QStringLiteral("diff"), QStringLiteral("--all-trees"), p, p}, "the comparison"},
        {{QStringLiteral("diff"), QStringLiteral("--format"), QStringLiteral("html"), p, p},
         "the comparison"},
        {{QStringLiteral("diff"), QStringLiteral("--help")}, "the comparison"},
        {{QStringLiteral("--version")}, "the version"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        QProcess cli;
        cli.setStandardOutputFile(QStringLiteral("/dev/full"));
        cli.start(QStringLiteral(SKEMVAR_CLI), c.args);
        ASSERT_TRUE(cli.waitForFinished(60000));
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(cli.exitCode(), 2);
        EXPECT_EQ(QString::fromUtf8(cli.readAllStandardError()),
                  QStringLiteral("skemvar-cli: could not write %1 to standard output: No space "
                                 "left on device\n")
                      .arg(QLatin1String(c.what)));
    }
}

TEST_F(DiffCommand, PasswordsGoToTheirOwnSide) {
    const QString plain = path("plain.mdb");
    const QString locked = path("locked.mdb");
    const QString pw = QStringLiteral("s3cret");
    EXPECT_EQ(diff({QStringLiteral("--source-password"), pw, locked, plain}).code, 0);
    EXPECT_EQ(diff({QStringLiteral("--target-password"), pw, plain, locked}).code, 0);

    const Result wrong =
        diff({QStringLiteral("--source-password"), QStringLiteral("guess"), locked, plain});
    EXPECT_EQ(wrong.code, 2);
    EXPECT_TRUE(wrong.out.isEmpty());
    EXPECT_TRUE(wrong.err.contains(QLatin1String("Not a valid password.")))
        << wrong.err.toStdString();
    EXPECT_FALSE(wrong.err.contains(QLatin1String("guess")));

    // The password given for the source is not tried on the target, and
    // the message names the file that failed.
    const Result target = diff({QStringLiteral("--source-password"), pw, plain, locked});
    EXPECT_EQ(target.code, 2);
    EXPECT_EQ(target.err,
              QStringLiteral("skemvar-cli diff: '%1': Not a valid password.\n").arg(locked));
    EXPECT_EQ(wrong.err,
              QStringLiteral("skemvar-cli diff: '%1': Not a valid password.\n").arg(locked));
}

// A password with ";" and "=" reaches the engine whole, not cut out of the
// ";pwd=" connect text.
TEST_F(DiffCommand, PasswordWithSemicolonAndEquals) {
    const QString plain = path("plain.mdb");
    const QString odd = path("odd.mdb");
    const QString pw = QStringLiteral("se;cr=et;pwd=x");
    EXPECT_EQ(diff({QStringLiteral("--source-password"), pw, odd, plain}).code, 0);
    EXPECT_EQ(diff({QStringLiteral("--target-password=") + pw, plain, odd}).code, 0);
    for (const QString& wrong :
         {QStringLiteral("se"), QStringLiteral("x"), pw + QLatin1Char(';')}) {
        const Result r = diff({QStringLiteral("--target-password"), wrong, plain, odd});
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err,
                  QStringLiteral("skemvar-cli diff: '%1': Not a valid password.\n").arg(odd));
    }
}

// A named pipe or a device on either side ends the command at once with a
// message naming it (a pipe once made it wait for good). Run as a process,
// so that a hang is a bounded failure.
TEST_F(DiffCommand, PipesAndDevicesOnEitherSideAreRefusedAtOnce) {
    const QString plain = path("plain.mdb");
    const QString fifo = path("pipe.mdb");
    QFile::remove(fifo);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString devNull = QStringLiteral("/dev/null");
    const QString devZero = QStringLiteral("/dev/zero");
    const QString pipeText = QStringLiteral("it is a named pipe");
    const QString deviceText = QStringLiteral("it is a character device");
    const struct {
        QString source;
        QString target;
        QString refused;
        QString what;
    } cases[] = {{fifo, plain, fifo, pipeText},
                 {plain, fifo, fifo, pipeText},
                 {fifo, fifo, fifo, pipeText},
                 {devNull, plain, devNull, deviceText},
                 {plain, devZero, devZero, deviceText}};
    for (const auto& c : cases) {
        SCOPED_TRACE((c.source + QStringLiteral(" | ") + c.target).toStdString());
        QProcess cli;
        cli.start(QStringLiteral(SKEMVAR_CLI), {QStringLiteral("diff"), c.source, c.target});
        if (!cli.waitForFinished(30000)) {
            cli.kill();
            cli.waitForFinished();
            ADD_FAILURE() << "the command did not end";
            continue;
        }
        EXPECT_EQ(cli.exitCode(), 2);
        EXPECT_TRUE(cli.readAllStandardOutput().isEmpty());
        EXPECT_EQ(QString::fromUtf8(cli.readAllStandardError()),
                  QStringLiteral("skemvar-cli diff: Cannot read '%1': %2, not a database file.\n")
                      .arg(c.refused, c.what));
    }
}

TEST_F(DiffCommand, ForeignFileIsAnErrorNamingIt) {
    const Result r = diff({path("plain.mdb"), path("foreign.mdb")});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(QLatin1String("foreign.mdb"))) << r.err.toStdString();
}

TEST_F(DiffCommand, JsonHoldsAllFourTreesWithAllTrees) {
    const QString p = path("plain.mdb");
    const Result r = diff(
        {QStringLiteral("--format"), QStringLiteral("json"), QStringLiteral("--all-trees"), p, p});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    ASSERT_FALSE(doc.isNull()) << error.errorString().toStdString();
    const QJsonArray trees = doc.object().value(QLatin1String("trees")).toArray();
    ASSERT_EQ(trees.size(), 4);
    const char* titles[] = {
        "Source Database:", "Target Database:", "Objects Missed or Diffrent in Target Database:",
        "Objects Missed or Diffrent in Source Database:"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(trees[i].toObject().value(QLatin1String("title")).toString(),
                  QLatin1String(titles[i]));
    }
    const QJsonObject root =
        trees[0].toObject().value(QLatin1String("nodes")).toArray()[0].toObject();
    EXPECT_EQ(root.value(QLatin1String("text")).toString(), p);
    EXPECT_EQ(root.value(QLatin1String("children")).toArray().size(), 2);  // Tables, Views
    EXPECT_FALSE(doc.object().value(QLatin1String("different")).toBool());
}

}  // namespace
