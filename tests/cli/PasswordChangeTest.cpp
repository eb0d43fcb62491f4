// A connect string that changes only its password masks alike on both
// sides (PWD=***): the comparison still tells that the password differs,
// without showing either, from a fingerprint that never leaves the process.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "cli/DiffCommand.h"
#include "cli/SchemaCommand.h"
#include "platform/dao/ConnectStringMask.h"
#include "platform/dao/DaoServers.h"
#include "tests/cli/CliRun.h"
#include "tools/mkmdb/DatabaseWriter.h"

namespace {

using Result = clitest::CliResult;
using clitest::run;

class PasswordChange : public testing::Test {
protected:
    static QString path(const QString& name) {
        return QDir(clitest::workFolder(QStringLiteral("pwd"))).filePath(name);
    }

    // A database with an ODBC link and a pass-through query, both with
    // `password` in their connect strings.
    static QString database(const char* name, const char* password) {
        mkmdb::DatabaseDesc d;
        mkmdb::LinkDesc link;
        link.name = QStringLiteral("L");
        link.kind = mkmdb::LinkKind::Odbc;
        link.connect = QStringLiteral("ODBC;DSN=sales;UID=u;PWD=%1;").arg(QLatin1String(password));
        link.foreignName = QStringLiteral("dbo.L");
        link.columns = {mkmdb::ColumnDesc(QStringLiteral("ID"), mkmdb::ColumnType::Long)};
        d.links = {link};
        mkmdb::QueryDesc q;
        q.name = QStringLiteral("P");
        q.type = mkmdb::QueryType::PassThrough;
        q.sql = QStringLiteral("SELECT 1");
        q.connect = QStringLiteral("ODBC;DSN=sales;PWD=%1").arg(QLatin1String(password));
        d.queries = {q};
        const QString file = path(QLatin1String(name));
        mkmdb::writeDatabase(d, file);
        return file;
    }

    static void SetUpTestSuite() { dao::registerServers(); }
};

TEST_F(PasswordChange, OnlyThePasswordChangedIsToldWithoutShowingIt) {
    const QString one = database("one.mdb", "hunter2");
    const QString two = database("two.mdb", "swordfish");
    const QString same = database("same.mdb", "hunter2");
    for (const char* format : {"text", "json", "html", "markdown"}) {
        SCOPED_TRACE(format);
        const Result r =
            run(cli::runDiff, {QStringLiteral("--quiet"), QStringLiteral("--all-trees"),
                               QStringLiteral("--format"), QLatin1String(format), one, two});
        EXPECT_EQ(r.code, 1) << r.err.toStdString() << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QLatin1String("password"))) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QLatin1String("differs"))) << r.out.toStdString();
        for (const QString& secret :
             {QStringLiteral("hunter2"), QStringLiteral("swordfish"),
              dao::ConnectStringMask::passwordFingerprint(QStringLiteral("PWD=hunter2")),
              dao::ConnectStringMask::passwordFingerprint(
                  QStringLiteral("ODBC;DSN=sales;UID=u;PWD=hunter2;"))}) {
            EXPECT_FALSE(r.out.contains(secret)) << secret.toStdString();
        }
    }
    const Result text = run(cli::runDiff, {QStringLiteral("--quiet"), one, two});
    EXPECT_TRUE(
        text.out.contains(QLatin1String("    [changed link] L\n"
                                        "      [difference] password: differs [differs]\n")))
        << text.out.toStdString();
    EXPECT_TRUE(
        text.out.contains(QLatin1String("    [changed query] P\n"
                                        "      [difference] password: differs [differs]\n")))
        << text.out.toStdString();

    // The same password is no difference.
    EXPECT_EQ(run(cli::runDiff, {QStringLiteral("--quiet"), one, same}).code, 0);

    // A snapshot keeps neither the password nor its fingerprint: against it
    // a change of password alone is not seen.
    const Result snapshot = run(cli::runSchema, {one});
    ASSERT_EQ(snapshot.code, 0);
    EXPECT_FALSE(snapshot.out.contains(QLatin1String("hunter2")));
    EXPECT_FALSE(snapshot.out.contains(QLatin1String("ingerprint")));
    EXPECT_FALSE(snapshot.out.contains(dao::ConnectStringMask::passwordFingerprint(
        QStringLiteral("ODBC;DSN=sales;UID=u;PWD=hunter2;"))));
    const QString json = path(QStringLiteral("one.json"));
    QFile file(json);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(snapshot.out.toUtf8());
    file.close();
    EXPECT_EQ(run(cli::runDiff, {QStringLiteral("--quiet"), json, two}).code, 0);
}

// The fingerprint follows the passwords only, in order, whatever the case of
// their keys; a connect string without one has none.
TEST(PasswordFingerprint, FollowsThePasswordsOnly) {
    using dao::ConnectStringMask;
    const QString a = ConnectStringMask::passwordFingerprint(QStringLiteral("DSN=a;PWD=x"));
    EXPECT_FALSE(a.isEmpty());
    EXPECT_EQ(a, ConnectStringMask::passwordFingerprint(QStringLiteral("DSN=b;pwd=x")));
    EXPECT_NE(a, ConnectStringMask::passwordFingerprint(QStringLiteral("DSN=a;PWD=y")));
    EXPECT_NE(a, ConnectStringMask::passwordFingerprint(QStringLiteral("DSN=a;PWD={x;y}")));
    EXPECT_TRUE(ConnectStringMask::passwordFingerprint(QStringLiteral("DSN=a;UID=u")).isEmpty());
    EXPECT_TRUE(ConnectStringMask::passwordFingerprint(QStringLiteral("DSN=a;PWD=***")) !=
                ConnectStringMask::passwordFingerprint(QStringLiteral("DSN=a;PWD=x")));
}

}  // namespace
