#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "platform/sqlserver/LocalComputerName.h"
#include "platform/sqlserver/ServiceStarter.h"
#include "platform/sqlserver/SqlServerName.h"

using sqlserver::SqlServerName;

namespace {

TEST(SqlServerName, ReadsTheFormsClientsWrite) {
    struct Case {
        const char* text;
        const char* host;
        const char* instance;
        int port;
        const char* freeTds;
    };
    const Case cases[] = {
        {"DBHOST", "DBHOST", "", 0, "DBHOST"},
        {"DBHOST\\SALES", "DBHOST", "SALES", 0, "DBHOST\\SALES"},
        {"127.0.0.1,5000", "127.0.0.1", "", 5000, "127.0.0.1:5000"},
        {" tcp:db.example,1433 ", "db.example", "", 1433, "db.example:1433"},
        {"(local)", "(local)", "", 0, "localhost"},
        {".\\SQLEXPRESS", ".", "SQLEXPRESS", 0, "localhost\\SQLEXPRESS"},
    };
    for (const Case& c : cases) {
        const SqlServerName name = SqlServerName::parse(QString::fromLatin1(c.text));
        EXPECT_EQ(name.host(), QString::fromLatin1(c.host)) << c.text;
        EXPECT_EQ(name.instance(), QString::fromLatin1(c.instance)) << c.text;
        EXPECT_EQ(name.port(), c.port) << c.text;
        EXPECT_EQ(name.freeTdsName(), QString::fromLatin1(c.freeTds)) << c.text;
    }
    // Control characters and the configuration file's own marks have no
    // place in a server name; one that held them could add settings to the
    // login's FreeTDS configuration.
    for (const char* bad : {"", "   ", "\\SALES", "HOST,", "HOST,0", "HOST,70000", "HOST,x",
                            "127.0.0.1\n\tencryption = off", "HOST\tX", "[HOST]", "HOST\\A;B",
                            "HOST#1", "HOST\x7f"}) {
        EXPECT_THROW(SqlServerName::parse(QString::fromLatin1(bad)), automation::AutomationError)
            << bad;
    }
}

TEST(SqlServerName, KnowsThisComputer) {
    const QString me = sqlserver::localComputerName();
    ASSERT_FALSE(me.isEmpty());
    EXPECT_LE(me.size(), sqlserver::kMaxComputerNameLength);
    EXPECT_FALSE(me.contains(QLatin1Char('.')));
    for (const QString& local :
         {QStringLiteral("(local)"), QStringLiteral("."), QStringLiteral("localhost\\X"),
          QStringLiteral("127.0.0.1,9"), me.toLower(), me + QStringLiteral("\\SALES")}) {
        EXPECT_TRUE(SqlServerName::parse(local).isLocal()) << local.toStdString();
    }
    EXPECT_FALSE(SqlServerName::parse(QStringLiteral("other-host-xyz")).isLocal());
}

TEST(ServiceStarter, UnitNamesComeFromAStrictWhitelist) {
    using sqlserver::ServiceStarter;
    EXPECT_EQ(ServiceStarter::unitName(QString()), QStringLiteral("mssql-server"));
    EXPECT_EQ(ServiceStarter::unitName(QStringLiteral("mssqlserver")),
              QStringLiteral("mssql-server"));
    EXPECT_EQ(ServiceStarter::unitName(QStringLiteral("Sales_2")),
              QStringLiteral("mssql-server@Sales_2"));
    for (const char* bad :
         {"a b", "x;reboot", "../etc", "-h", "$(id)", "SEVENTEEN_CHARS_X", "name.service"}) {
        EXPECT_THROW(ServiceStarter::unitName(QString::fromLatin1(bad)),
                     automation::AutomationError)
            << bad;
    }
}

}  // namespace
