// Logins go out only inside TLS, with the server's certificate checked:
// against real loopback peers that refuse encryption, encrypt with a
// certificate from the test authority, or with one that is not trusted.
#include <gtest/gtest.h>

#include "SsrpResponder.h"
#include "TdsTestServer.h"
#include "TestCertificates.h"
#include "TestFreeTds.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/ProgIdRegistry.h"
#include "platform/sqlserver/PreloginProbe.h"
#include "platform/sqlserver/SqlServerServers.h"
#include "platform/sqlserver/SsrpResponse.h"

using automation::AutomationError;
using automation::Variant;
using testpeers::TdsTestServer;
using testpeers::TestCertificates;
using Certificate = TdsTestServer::Certificate;

namespace {

const QString kProgId = QStringLiteral("SQLDMO.SQLServer");
const QString kPassword = QStringLiteral("tls;pw 1");
constexpr std::uint8_t kPrelogin = 0x12;
constexpr std::uint8_t kLogin7 = 0x10;

class TlsLoginTest : public ::testing::Test {
protected:
    struct Question {
        QString server;
        sqlserver::ServerCertificate certificate;
    };

    void SetUp() override {
        testpeers::useTestFreeTdsConfig();
        options_.authorityFile = TestCertificates::shared().authorityFile();
        options_.loginTimeoutLimitSeconds = 5;
        answer(false);
    }
    void TearDown() override { automation::ProgIdRegistry::instance().remove(kProgId); }

    // Registers the objects with a question that records what it was asked
    // and gives `yes`.
    void answer(bool yes) {
        options_.askToTrust = [this, yes](const QString& server,
                                          const sqlserver::ServerCertificate& certificate) {
            questions_.append({server, certificate});
            return yes;
        };
        sqlserver::registerSqlServer(options_);
    }

    // Logs in as "sa" and lists the databases; the error text, or empty.
    QString login(const QString& serverName, QStringList* databases = nullptr) {
        try {
            const Variant server = automation::createOleObject(kProgId);
            server.call(QStringLiteral("Connect"),
                        {Variant(serverName), Variant("sa"), Variant(kPassword)});
            const Variant list = server.get(QStringLiteral("Databases"));
            if (databases) {
                for (std::int64_t i = 1; i <= list.get(QStringLiteral("Count")).toInt(); ++i) {
                    *databases << list.call(QStringLiteral("Item"), {Variant(i)})
                                      .get(QStringLiteral("Name"))
                                      .toText();
                }
            }
            server.call(QStringLiteral("DisConnect"));
        } catch (const AutomationError& e) {
            return e.text();
        }
        return {};
    }

    sqlserver::SqlServerOptions options_;
    QList<Question> questions_;
};

std::unique_ptr<TdsTestServer> startPeer(Certificate certificate) {
    return std::make_unique<TdsTestServer>(
        std::map<QString, QString>{{QStringLiteral("sa"), kPassword}},
        QStringList{QStringLiteral("master"), QStringLiteral("Sales")},
        TdsTestServer::Behaviour{TdsTestServer::Mode::Answer, {}, certificate});
}

TEST_F(TlsLoginTest, ServerThatWillNotEncryptGetsNoLogin) {
    const auto peer = startPeer(Certificate::None);
    const QString error = login(peer->serverName());
    EXPECT_TRUE(error.startsWith(QLatin1String(sqlserver::PreloginProbe::kNoEncryption)))
        << error.toStdString();
    EXPECT_TRUE(error.contains(peer->serverName())) << error.toStdString();
    EXPECT_FALSE(error.contains(kPassword));
    // One PRELOGIN, then nothing: no login in any form.
    EXPECT_EQ(peer->packetTypes(), QList<std::uint8_t>({kPrelogin}));
    EXPECT_TRUE(peer->logins().isEmpty());
    EXPECT_TRUE(questions_.isEmpty());
}

TEST_F(TlsLoginTest, CertificateFromATrustedAuthorityLogsInWithoutAsking) {
    const auto peer = startPeer(Certificate::Issued);
    QStringList databases;
    const QString error = login(peer->serverName(), &databases);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(databases, QStringList({"master", "Sales"}));
    EXPECT_TRUE(questions_.isEmpty());
    ASSERT_EQ(peer->logins().size(), 1);
    EXPECT_EQ(peer->logins().first().password, kPassword);
    EXPECT_EQ(peer->encryptedLogins(), 1);
    // Not only the login: the whole session is encrypted.
    EXPECT_EQ(peer->encryptedBatches(), 1);
    // The probe's connection carried no login.
    EXPECT_EQ(peer->connections(), 2);
    EXPECT_EQ(peer->packetTypes().count(kLogin7), 1);
}

// Certificates that are not trusted: the user is asked, with the
// certificate's fingerprint and subject. No sends nothing; yes logs in over
// TLS with that certificate.
TEST_F(TlsLoginTest, UntrustedCertificateIsAskedAbout) {
    const struct {
        const char* name;
        Certificate certificate;
        const TestCertificates::Identity* identity;
        bool trustTheTestAuthority;
        const char* problem;
    } cases[] = {
        {"self-signed", Certificate::SelfSigned, &TestCertificates::shared().selfSigned(), true,
         "self-signed certificate"},
        {"made out to another name", Certificate::Misnamed, &TestCertificates::shared().misnamed(),
         true, "IP address mismatch"},
        {"from an authority the system does not know", Certificate::Issued,
         &TestCertificates::shared().issued(), false, "unable to get local issuer certificate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        options_.authorityFile =
            c.trustTheTestAuthority ? TestCertificates::shared().authorityFile() : QString();
        const auto peer = startPeer(c.certificate);

        questions_.clear();
        answer(false);
        const QString refused = login(peer->serverName());
        EXPECT_TRUE(refused.contains(QLatin1String("not trusted"))) << refused.toStdString();
        EXPECT_TRUE(refused.contains(QLatin1String(c.problem))) << refused.toStdString();
        EXPECT_TRUE(refused.contains(peer->serverName())) << refused.toStdString();
        EXPECT_FALSE(peer->packetTypes().contains(kLogin7));
        EXPECT_TRUE(peer->logins().isEmpty());
        ASSERT_EQ(questions_.size(), 1);
        const Question& asked = questions_.first();
        EXPECT_EQ(asked.server, peer->serverName());
        EXPECT_EQ(asked.certificate.sha256Fingerprint, TestCertificates::fingerprint(*c.identity));
        EXPECT_EQ(asked.certificate.subject, c.identity->subject);
        EXPECT_EQ(asked.certificate.problem, QLatin1String(c.problem));
        EXPECT_FALSE(asked.certificate.trusted());

        answer(true);
        QStringList databases;
        const QString error = login(peer->serverName(), &databases);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(databases, QStringList({"master", "Sales"}));
        EXPECT_EQ(questions_.size(), 2);
        ASSERT_EQ(peer->logins().size(), 1);
        EXPECT_EQ(peer->encryptedLogins(), 1);
    }
}

// The login's own handshake accepts only the certificate the probe saw, and
// only with encryption: a server that shows another certificate then, or
// no longer offers encryption (a man in the middle who let the probe
// through), gets no login, not even inside TLS.
TEST_F(TlsLoginTest, LoginHoldsToWhatTheProbeSaw) {
    for (const Certificate certificate :
         {Certificate::IssuedThenSelfSigned, Certificate::IssuedThenNone}) {
        SCOPED_TRACE(static_cast<int>(certificate));
        const auto peer = startPeer(certificate);
        const QString error = login(peer->serverName());
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(error.contains(peer->serverName())) << error.toStdString();
        // It says what happened, not only that the connection failed.
        EXPECT_TRUE(error.startsWith(QLatin1String(
            "The server offered encryption to the probe, but the login's own encrypted "
            "connection failed (the server refused encryption or showed another certificate)")))
            << error.toStdString();
        EXPECT_TRUE(questions_.isEmpty());
        EXPECT_EQ(peer->connections(), 2);
        EXPECT_TRUE(peer->logins().isEmpty());
        EXPECT_FALSE(peer->packetTypes().contains(kLogin7));
    }
}

TEST_F(TlsLoginTest, WithoutAQuestionAnUntrustedCertificateIsRefused) {
    options_.askToTrust = nullptr;
    sqlserver::registerSqlServer(options_);
    const auto peer = startPeer(Certificate::SelfSigned);
    const QString error = login(peer->serverName());
    EXPECT_TRUE(error.contains(QLatin1String("not trusted"))) << error.toStdString();
    EXPECT_TRUE(peer->logins().isEmpty());
}

// A named instance's port comes from the SQL Server Browser; the probe and
// the login both go there.
TEST_F(TlsLoginTest, NamedInstanceIsFoundThroughTheBrowser) {
    const auto peer = startPeer(Certificate::Issued);
    testpeers::SsrpResponder browser({sqlserver::SsrpResponse::encode(
        {QStringLiteral("ServerName;TESTSQL;InstanceName;SALES;IsClustered;No;tcp;%1")
             .arg(peer->port())})});
    options_.discoveryPort = browser.port();
    options_.loginTimeoutLimitSeconds = 2;
    sqlserver::registerSqlServer(options_);

    QStringList databases;
    const QString error = login(QStringLiteral("127.0.0.1\\sales"), &databases);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(databases.size(), 2);
    EXPECT_GE(browser.requests(), 1);

    const QString unknown = login(QStringLiteral("127.0.0.1\\HR"));
    EXPECT_TRUE(unknown.contains(QLatin1String("no TCP port for the instance 'HR'")))
        << unknown.toStdString();
    EXPECT_EQ(peer->logins().size(), 1);
}

}  // namespace
