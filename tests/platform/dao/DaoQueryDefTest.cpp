// QueryDef's SQL and Connect through the automation objects, and the mask
// that keeps a connect string's password out of every output.
#include <QStringList>

#include "platform/automation/Variant.h"
#include "platform/dao/ConnectStringMask.h"
#include "tests/platform/dao/ServerFixture.h"

using automation::Variant;

namespace {

class DaoQueryDefTest : public daotest::ServerFixture {
protected:
    Variant open(const QString& path) {
        Variant engine = automation::createOleObject(QStringLiteral("DAO.DBEngine.36"));
        return engine.call(QStringLiteral("OpenDatabase"), {path, false, true, QString()});
    }
    static QString sqlOf(Variant& db, const char* name) {
        return db.get(QStringLiteral("QueryDefs"), QString::fromUtf8(name))
            .get(QStringLiteral("SQL"))
            .toText();
    }
};

TEST_P(DaoQueryDefTest, EveryQueryOfTheFixtureHasItsSql) {
    Variant db = open(path_);
    const std::pair<const char*, const char*> expected[] = {
        {"qSelect", "SELECT Name\r\nFROM Customers;"},
        {"~sq_fCustomers", "SELECT Name\r\nFROM Customers;"},
        {"qCross",
         "TRANSFORM Count(ID)\r\nSELECT Name\r\nFROM Customers\r\nGROUP BY Name\r\nPIVOT Kind;"},
        {"qDelete", "DELETE Name\r\nFROM Customers;"},
        {"qUpdate", "UPDATE Customers\r\nSET Name = \"x\";"},
        {"qAppend", "INSERT INTO Other\r\nSELECT Name\r\nFROM Customers;"},
        {"qMake", "SELECT Name INTO Other\r\nFROM Customers;"},
        {"qDdl", "CREATE TABLE T (X LONG)"},
        {"qPass", "SELECT 1"},
        {"qUnion", "SELECT Name FROM Customers\r\nUNION ALL SELECT X FROM Plain;"},
    };
    for (const auto& [name, sql] : expected)
        EXPECT_EQ(sqlOf(db, name), QString::fromUtf8(sql)) << name;
    EXPECT_EQ(db.get(QStringLiteral("QueryDefs"), QStringLiteral("qPass"))
                  .get(QStringLiteral("Connect"))
                  .toText(),
              QStringLiteral("ODBC;DSN=x;"));
    EXPECT_EQ(db.get(QStringLiteral("QueryDefs"), QStringLiteral("qSelect"))
                  .get(QStringLiteral("Connect"))
                  .toText(),
              QString());
}

TEST_P(DaoQueryDefTest, PassThroughPasswordIsMaskedAndDamagedRowsFailOnlyTheirQuery) {
    mkmdb::DatabaseDesc desc;
    desc.version = GetParam();
    mkmdb::QueryDesc pass;
    pass.name = QStringLiteral("qRemote");
    pass.type = mkmdb::QueryType::PassThrough;
    pass.sql = QStringLiteral("SELECT 1");
    pass.connect = QStringLiteral("ODBC;DRIVER={SQL Server};UID=sa;PWD=s3cret;DATABASE=x");
    mkmdb::QueryDesc broken;
    broken.name = QStringLiteral("qBroken");
    broken.rows = {
        {1, QString(), 1, QString(), QString()},
        {3, QString(), 1, QString(), QString()},
        {5, QString(), 0, QStringLiteral("A"), QString()},
        {7, QStringLiteral("A.x = Gone.x"), 1, QStringLiteral("A"), QStringLiteral("Gone")}};
    desc.queries = {pass, broken};
    Variant db = open(write(desc, QStringLiteral("remote.mdb")));
    EXPECT_EQ(db.get(QStringLiteral("QueryDefs"), QStringLiteral("qRemote"))
                  .get(QStringLiteral("Connect"))
                  .toText(),
              QStringLiteral("ODBC;DRIVER={SQL Server};UID=sa;PWD=***;DATABASE=x"));
    const QString failure = this->failure([&] { sqlOf(db, "qBroken"); });
    EXPECT_TRUE(failure.contains(QStringLiteral("remote.mdb"))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QStringLiteral("query 'qBroken'"))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QStringLiteral("'Gone'"))) << failure.toStdString();
    EXPECT_EQ(db.get(QStringLiteral("QueryDefs"), QStringLiteral("qBroken"))
                  .get(QStringLiteral("Type"))
                  .toInt(),
              0);
    EXPECT_EQ(sqlOf(db, "qRemote"), QStringLiteral("SELECT 1"));
}

INSTANTIATE_TEST_SUITE_P(Versions, DaoQueryDefTest,
                         ::testing::Values(mkmdb::JetVersion::Jet3, mkmdb::JetVersion::Jet4),
                         [](const auto& info) {
                             return std::string(jettest::versionName(info.param));
                         });

TEST(ConnectStringMaskTest, PasswordsAreMaskedAndEverythingElseKept) {
    const std::pair<const char*, const char*> cases[] = {
        {"ODBC;DSN=x;UID=u;PWD=secret", "ODBC;DSN=x;UID=u;PWD=***"},
        {"ODBC;DSN=x;pwd=secret;APP=y", "ODBC;DSN=x;pwd=***;APP=y"},
        {";PWD=a=b;DATABASE=C:\\x.mdb", ";PWD=***;DATABASE=C:\\x.mdb"},
        {"ODBC;Password={se;cret};UID=u", "ODBC;Password=***;UID=u"},
        {"ODBC;DSN=x;", "ODBC;DSN=x;"},
        {";DATABASE=C:\\data\\a.mdb", ";DATABASE=C:\\data\\a.mdb"},
        {"PWD=", "PWD=***"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(dao::ConnectStringMask::mask(QString::fromUtf8(in)), QString::fromUtf8(out))
            << in;
}

}  // namespace
