#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "SsrpResponder.h"
#include "TdsTestServer.h"
#include "TestCertificates.h"
#include "TestFreeTds.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/ProgIdRegistry.h"
#include "platform/sqlserver/LocalComputerName.h"
#include "platform/sqlserver/SqlServerServers.h"
#include "platform/sqlserver/SsrpResponse.h"

using automation::AutomationError;
using automation::Variant;

namespace {

const QString kProgId = QStringLiteral("SQLDMO.SQLServer");
const QString kPassword = QStringLiteral("s3cr;et pw");

// A loopback port with nobody listening.
std::uint16_t closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const AutomationError& e) {
        return e.text();
    }
    return {};
}

class DmoSqlServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testpeers::useTestFreeTdsConfig();
        options_.authorityFile = testpeers::TestCertificates::shared().authorityFile();
        sqlserver::registerSqlServer(options_);
    }
    void TearDown() override { automation::ProgIdRegistry::instance().remove(kProgId); }

    Variant create() const { return automation::createOleObject(kProgId); }

    QStringList databasesOf(const Variant& server) const {
        QStringList names;
        const std::int64_t count =
            server.get(QStringLiteral("Databases")).get(QStringLiteral("Count")).toInt();
        for (std::int64_t i = 1; i <= count; ++i) {
            names << server.get(QStringLiteral("Databases"))
                         .call(QStringLiteral("Item"), {Variant(i)})
                         .get(QStringLiteral("Name"))
                         .toText();
        }
        return names;
    }

    sqlserver::SqlServerOptions options_;
    testpeers::TdsTestServer tds_{
        {{QStringLiteral("sa"), kPassword}},
        {QStringLiteral("master"), QStringLiteral("Sales"), QStringLiteral("Ünïcode db")}};
};

TEST_F(DmoSqlServerTest, ListsTheServersDiscoveryFinds) {
    testpeers::SsrpResponder responder(
        {sqlserver::SsrpResponse::encode({"ServerName;ALPHA;InstanceName;MSSQLSERVER;tcp;1433",
                                          "ServerName;ALPHA;InstanceName;HR;tcp;1501"}),
         sqlserver::SsrpResponse::encode({"ServerName;BETA;InstanceName;MSSQLSERVER;tcp;1433"})});
    options_.discoveryPort = responder.port();
    options_.discoveryWait = std::chrono::milliseconds(1000);
    sqlserver::registerSqlServer(options_);

    const Variant list =
        create().get(QStringLiteral("Application")).call(QStringLiteral("ListAvailableSQLServers"));
    ASSERT_EQ(list.get(QStringLiteral("Count")).toInt(), 3);
    QStringList names;
    for (int i = 1; i <= 3; ++i) names << list.call(QStringLiteral("item"), {Variant(i)}).toText();
    EXPECT_EQ(names, QStringList({"ALPHA", "ALPHA\\HR", "BETA"}));
    EXPECT_THROW(list.call(QStringLiteral("item"), {Variant(0)}), AutomationError);
    EXPECT_THROW(list.call(QStringLiteral("item"), {Variant(4)}), AutomationError);
}

TEST_F(DmoSqlServerTest, SqlLoginListsTheDatabasesInTheServersOrder) {
    const Variant server = create();
    server.put(QStringLiteral("LoginTimeout"), Variant(30));
    server.call(QStringLiteral("Connect"),
                {Variant(tds_.serverName()), Variant("sa"), Variant(kPassword)});
    EXPECT_EQ(databasesOf(server), QStringList({"master", "Sales", "Ünïcode db"}));
    ASSERT_FALSE(tds_.logins().isEmpty());
    EXPECT_EQ(tds_.logins().last().userName, QStringLiteral("sa"));
    EXPECT_EQ(tds_.logins().last().password, kPassword);
    EXPECT_FALSE(tds_.logins().last().integratedSecurity);
    // The collection is read once per connection.
    EXPECT_EQ(tds_.batches().size(), 1);
    server.call(QStringLiteral("DisConnect"));
    server.call(QStringLiteral("DisConnect"));
    EXPECT_THROW(server.get(QStringLiteral("Databases")), AutomationError);
}

TEST_F(DmoSqlServerTest, RefusedLoginSaysWhyAndNeverShowsThePassword) {
    const struct {
        const char* user;
        QString password;
    } cases[] = {{"sa", QStringLiteral("wrong-pw")}, {"guest", kPassword}};
    for (const auto& c : cases) {
        const Variant server = create();
        const QString error = errorOf([&] {
            server.call(QStringLiteral("Connect"),
                        {Variant(tds_.serverName()), Variant(c.user), Variant(c.password)});
        });
        EXPECT_TRUE(error.contains(QStringLiteral("Login failed for user '%1'").arg(c.user)))
            << error.toStdString();
        // The server's message and the library's stand as sentences of their
        // own, without the library's name for the login's settings.
        EXPECT_TRUE(
            error.contains(QStringLiteral("'%1'. SQL Server connection failed").arg(c.user)))
            << error.toStdString();
        EXPECT_FALSE(error.contains(QLatin1String("skemvar-login"))) << error.toStdString();
        EXPECT_TRUE(error.contains(tds_.serverName())) << error.toStdString();
        EXPECT_FALSE(error.contains(c.password)) << error.toStdString();
        EXPECT_THROW(server.get(QStringLiteral("Databases")), AutomationError);
        server.call(QStringLiteral("DisConnect"));
    }
}

TEST_F(DmoSqlServerTest, UnreachableServerFails) {
    const Variant server = create();
    server.put(QStringLiteral("LoginTimeout"), Variant(30));
    const QString name = QStringLiteral("127.0.0.1,%1").arg(closedPort());
    const QString error = errorOf([&] {
        server.call(QStringLiteral("Connect"), {Variant(name), Variant("sa"), Variant(kPassword)});
    });
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(error.contains(name)) << error.toStdString();
}

using testpeers::TdsTestServer;
using Mode = TdsTestServer::Mode;

constexpr std::uint8_t kTds5Login = 0x02;
constexpr std::uint8_t kLogin7 = 0x10;

// Servers that misbehave: every login or listing ends, within the (here
// shortened) login timeout, with a message that says why, and no login goes
// out in an older protocol or unencrypted where the server offers better.
TEST_F(DmoSqlServerTest, MisbehavingServersEndTheLoginWithAReason) {
    const struct {
        const char* name;
        TdsTestServer::Behaviour behaviour;
        int limitSeconds;
        bool connects;  // the login succeeds
        const char* says;
    } cases[] = {
        {"silent", {Mode::Silent, {}}, 2, false, "did not answer within 2 seconds"},
        {"closes at once", {Mode::CloseAtOnce, {}}, 2, false, "SQL Server"},
        {"slow, within the timeout", {Mode::Answer, std::chrono::milliseconds(600)}, 5, true, ""},
        {"slow, past the timeout",
         {Mode::Answer, std::chrono::milliseconds(4000)},
         1,
         false,
         "did not answer within 1 second"},
        {"silent after the login",
         {Mode::SilentAfterLogin, {}},
         2,
         true,
         "did not answer within 2 seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        options_.loginTimeoutLimitSeconds = c.limitSeconds;
        sqlserver::registerSqlServer(options_);
        TdsTestServer peer({{QStringLiteral("sa"), kPassword}}, {QStringLiteral("master")},
                           c.behaviour);
        const Variant server = create();
        server.put(QStringLiteral("LoginTimeout"), Variant(30));
        QStringList names;
        const QString error = errorOf([&] {
            server.call(QStringLiteral("Connect"),
                        {Variant(peer.serverName()), Variant("sa"), Variant(kPassword)});
            names = databasesOf(server);
        });
        if (c.connects && QString::fromLatin1(c.says).isEmpty()) {
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            EXPECT_EQ(names, QStringList({"master"}));
        } else {
            EXPECT_TRUE(error.contains(QLatin1String(c.says))) << error.toStdString();
            EXPECT_TRUE(error.contains(peer.serverName())) << error.toStdString();
        }
        EXPECT_FALSE(error.contains(QLatin1String("Adaptive Server"))) << error.toStdString();
        EXPECT_FALSE(error.contains(kPassword)) << error.toStdString();
        EXPECT_FALSE(peer.packetTypes().contains(kTds5Login));
        server.call(QStringLiteral("DisConnect"));
    }
}

TEST_F(DmoSqlServerTest, LoginIsEncryptedWhenTheServerAllowsIt) {
    TdsTestServer peer({{QStringLiteral("sa"), kPassword}}, {QStringLiteral("master")},
                       {Mode::OfferLoginEncryption, {}});
    const QString error = errorOf([&] {
        create().call(QStringLiteral("Connect"),
                      {Variant(peer.serverName()), Variant("sa"), Variant(kPassword)});
    });
    // The peer hangs up instead of completing the handshake.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(peer.tlsHandshakeSeen());
    EXPECT_FALSE(peer.packetTypes().contains(kLogin7));
    EXPECT_FALSE(peer.packetTypes().contains(kTds5Login));
}

TEST_F(DmoSqlServerTest, WindowsAuthenticationWithoutATicketSaysSo) {
    QTemporaryDir home;
    const QByteArray oldCache = qgetenv("KRB5CCNAME");
    qputenv("KRB5CCNAME", "FILE:" + home.filePath(QStringLiteral("no-such-cache")).toUtf8());
    const Variant server = create();
    server.put(QStringLiteral("LoginSecure"), Variant(true));
    const QString error =
        errorOf([&] { server.call(QStringLiteral("Connect"), {Variant(tds_.serverName())}); });
    if (oldCache.isNull())
        qunsetenv("KRB5CCNAME");
    else
        qputenv("KRB5CCNAME", oldCache);
    EXPECT_TRUE(
        error.startsWith(QLatin1String("Windows authentication (Kerberos) failed: no "
                                       "Kerberos ticket")))
        << error.toStdString();
    // The GSSAPI reason names the credential cache it looked in.
    EXPECT_TRUE(error.contains(QLatin1String("no-such-cache"))) << error.toStdString();
    EXPECT_TRUE(error.contains(tds_.serverName())) << error.toStdString();
    EXPECT_FALSE(error.contains(QLatin1String("Adaptive Server"))) << error.toStdString();
    // Nothing was sent: without a ticket the login cannot work.
    EXPECT_EQ(tds_.connections(), 0);
}

TEST_F(DmoSqlServerTest, WindowsAuthenticationSendsNoLoginNameOrPassword) {
    const Variant server = create();
    server.put(QStringLiteral("LoginSecure"), Variant(true));
    EXPECT_TRUE(server.get(QStringLiteral("LoginSecure")).toBool());
    // No Kerberos ticket exists here, so the integrated login cannot
    // succeed; what matters is that no SQL login carrying the name and
    // password went out.
    const QString error = errorOf([&] {
        server.call(QStringLiteral("Connect"),
                    {Variant(tds_.serverName()), Variant("sa"), Variant(kPassword)});
    });
    EXPECT_FALSE(error.isEmpty());
    for (const auto& login : tds_.logins()) {
        EXPECT_TRUE(login.userName.isEmpty());
        EXPECT_TRUE(login.password.isEmpty());
    }

    server.put(QStringLiteral("LoginSecure"), Variant(false));
    server.call(QStringLiteral("Connect"),
                {Variant(tds_.serverName()), Variant("sa"), Variant(kPassword)});
    EXPECT_EQ(databasesOf(server).size(), 3);
}

TEST_F(DmoSqlServerTest, ContractMembers) {
    const Variant server = create();
    EXPECT_NO_THROW(server.call(QStringLiteral("DisConnect")));
    EXPECT_EQ(server.get(QStringLiteral("LoginTimeout")).toInt(), 30);
    EXPECT_THROW(server.get(QStringLiteral("Databases")), AutomationError);
    EXPECT_THROW(server.call(QStringLiteral("Connect")), AutomationError);
    EXPECT_THROW(server.get(QStringLiteral("NoSuchMember")), AutomationError);
#if defined(SKEMVAR_LOOPBACK_ONLY)
    EXPECT_TRUE(errorOf([&] {
                    server.call(QStringLiteral("Connect"),
                                {Variant("10.9.8.7"), Variant("sa"), Variant("")});
                }).contains(QStringLiteral("127.0.0.1")));
#endif
}

class DmoStartTest : public DmoSqlServerTest {
protected:
    // A stand-in service manager that records its arguments and exits with
    // the given code.
    void useManager(int exitCode, const char* says = "") {
        const QString path = dir_.filePath(QStringLiteral("manager"));
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"%1\"\necho '%2' >&2\nexit %3\n")
                .arg(argsFile(), QString::fromLatin1(says))
                .arg(exitCode)
                .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        options_.serviceManager = path;
        sqlserver::registerSqlServer(options_);
    }
    QString argsFile() const { return dir_.filePath(QStringLiteral("args")); }
    QStringList recordedArgs() const {
        QFile f(argsFile());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir dir_;
};

TEST_F(DmoStartTest, StartsALocalInstanceThroughTheServiceManager) {
    useManager(0);
    const QString local = sqlserver::localComputerName() + QStringLiteral("\\SALES");
    create().call(QStringLiteral("Start"), {Variant(false), Variant(local)});
    EXPECT_EQ(recordedArgs(), QStringList({"--no-ask-password", "start", "mssql-server@SALES"}));

    // Start with connect: the login follows the start.
    const Variant server = create();
    server.call(QStringLiteral("Start"),
                {Variant(true), Variant(tds_.serverName()), Variant("sa"), Variant(kPassword)});
    EXPECT_EQ(recordedArgs().last(), QStringLiteral("mssql-server"));
    EXPECT_EQ(databasesOf(server).size(), 3);
}

TEST_F(DmoStartTest, FailuresSayWhat) {
    useManager(5, "Unit mssql-server.service not found.");
    EXPECT_TRUE(errorOf([&] {
                    create().call(QStringLiteral("Start"), {Variant(false), Variant("(local)")});
                }).contains(QStringLiteral("Unit mssql-server.service not found.")));

    QFile::remove(argsFile());
    const QString remote = errorOf([&] {
        create().call(QStringLiteral("Start"), {Variant(true), Variant("far-away-host\\SALES"),
                                                Variant("sa"), Variant("x")});
    });
    EXPECT_TRUE(remote.contains(QStringLiteral("another computer"))) << remote.toStdString();
    const QString badName = errorOf([&] {
        create().call(QStringLiteral("Start"), {Variant(false), Variant(".\\x;reboot")});
    });
    EXPECT_TRUE(badName.contains(QStringLiteral("not a valid"))) << badName.toStdString();
    EXPECT_TRUE(recordedArgs().isEmpty());
}

}  // namespace
