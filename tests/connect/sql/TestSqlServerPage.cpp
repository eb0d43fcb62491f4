#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "SsrpResponder.h"
#include "TdsTestServer.h"
#include "TestCertificates.h"
#include "TestFreeTds.h"
#include "connect/sql/AskToTrustCertificate.h"
#include "connect/sql/CertificateAnswers.h"
#include "connect/sql/DropDownComboBox.h"
#include "connect/sql/GetLocalComputerName.h"
#include "connect/sql/SqlServerPage.h"
#include "msg/ApplicationTitle.h"
#include "msg/MsgConstants.h"
#include "msg/MsgTestHook.h"
#include "msg/TfrmMsg.h"
#include "platform/automation/ProgIdRegistry.h"
#include "platform/sqlserver/SqlServerServers.h"
#include "platform/sqlserver/SsrpResponse.h"

using dbconnect::SqlServerPage;
using msg::MsgTestHook;

namespace {

const QString kPassword = QStringLiteral("pa;ss word");
const QStringList kDatabases = {"master", "Sales", "Stock"};
// The page asks for a 30-second login timeout; the tests wait this long.
constexpr int kLoginTimeoutLimit = 2;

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

// Enter as a user's keyboard sends it: to the focused widget, once the server
// box holds the focus.
void pressEnterInServerBox(SqlServerPage& page) {
    page.window()->show();
    page.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.window()));
    page.lstServers->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), page.lstServers);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

}  // namespace

// The SQL Server page against loopback peers: an SSRP responder that knows
// a few instances, and a TDS server that accepts "sa" with one password.
class TestSqlServerPage : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testpeers::SsrpResponder> responder_;
    std::unique_ptr<testpeers::TdsTestServer> tds_;
    std::unique_ptr<SqlServerPage> page_;
    QTemporaryDir dir_;
    QStringList unhandled_;

    // A service manager stand-in that fails, as on a computer without the
    // service.
    QString failingManager() {
        const QString path = dir_.filePath(QStringLiteral("manager"));
        QFile script(path);
        if (!script.exists() && script.open(QIODevice::WriteOnly)) {
            script.write("#!/bin/sh\necho 'Unit not found.' >&2\nexit 5\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        return path;
    }

    // A responder with three instances on two hosts, plus the given answers
    // in second place.
    void startResponder(const QList<QByteArray>& extra) {
        QList<QByteArray> answers = {
            sqlserver::SsrpResponse::encode({"ServerName;ALPHA;InstanceName;MSSQLSERVER;tcp;1433",
                                             "ServerName;ALPHA;InstanceName;HR;tcp;1501"})};
        answers += extra;
        answers +=
            sqlserver::SsrpResponse::encode({"ServerName;BETA;InstanceName;SQLEXPRESS;tcp;1600"});
        responder_.reset();
        responder_ = std::make_unique<testpeers::SsrpResponder>(answers);
        if (tds_) registerDmo();
    }

    void registerDmo() {
        sqlserver::SqlServerOptions options;
        options.discoveryPort = responder_->port();
        options.discoveryWait = std::chrono::milliseconds(1000);
        options.serviceManager = failingManager();
        options.loginTimeoutLimitSeconds = kLoginTimeoutLimit;
        options.authorityFile = testpeers::TestCertificates::shared().authorityFile();
        options.askToTrust =
            dbconnect::CertificateAnswers::Remembering(dbconnect::AskToTrustCertificate);
        sqlserver::registerSqlServer(options);
    }

    // Runs an action that must show exactly one message, answered with OK.
    void expectMessage(const std::function<void()>& action, const QString& textStart,
                       const QString& caption, int flags) {
        const int before = MsgTestHook::dialogsCreated();
        MsgTestHook::queueAnswer(msg::IDOK);
        action();
        QCOMPARE(MsgTestHook::dialogsCreated(), before + 1);
        QVERIFY2(MsgTestHook::lastText().startsWith(textStart),
                 qPrintable(MsgTestHook::lastText()));
        QCOMPARE(MsgTestHook::lastCaption(), caption);
        QCOMPARE(MsgTestHook::lastFlags(), flags);
    }

    void expectNoMessage(const std::function<void()>& action) {
        const int before = MsgTestHook::dialogsCreated();
        action();
        QCOMPARE(MsgTestHook::dialogsCreated(), before);
    }

    // Runs an action that must show no dialog at all; one that comes all
    // the same is answered (No, then OK), so that the test fails instead of
    // waiting for a user. Leaves the hook cleared.
    void expectNoQuestion(const std::function<void()>& action) {
        MsgTestHook::clear();
        MsgTestHook::queueAnswer(msg::IDNO);
        MsgTestHook::queueAnswer(msg::IDOK);
        action();
        const int shown = MsgTestHook::dialogsCreated();
        const QString text = MsgTestHook::lastText();
        MsgTestHook::clear();
        QVERIFY2(shown == 0, qPrintable(text));
    }

    void selectServer(const QString& name) { page_->lstServers->setEditText(name); }

private slots:
    void initTestCase() {
        testpeers::useTestFreeTdsConfig();
        msg::SetApplicationTitle(QStringLiteral("Skemvar"));
    }

    void init() {
        startResponder({});
        tds_ = std::make_unique<testpeers::TdsTestServer>(
            std::map<QString, QString>{{QStringLiteral("sa"), kPassword}}, kDatabases);
        registerDmo();
        MsgTestHook::clear();
        page_ = std::make_unique<SqlServerPage>();
        unhandled_.clear();
        page_->reportUnhandledError = [this](const QString& text) { unhandled_ << text; };
        page_->show();
    }

    void cleanup() {
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(MsgTestHook::pendingAnswers(), 0);
        page_.reset();
        tds_.reset();
        responder_.reset();
    }

    void initialState() {
        SqlServerPage& p = *page_;
        QCOMPARE(p.lstServers->count(), 0);
        QVERIFY(p.lstServers->currentText().isEmpty());
        QVERIFY(p.lstServers->isEditable());
        QCOMPARE(p.lstServers->geometry(), QRect(120, 25, 153, 21));
        QCOMPARE(p.btServersRefresh->text(), QStringLiteral("&Refresh"));
        QVERIFY(!p.Button1->isVisible());
        QCOMPARE(p.chkStartServer->text(), QStringLiteral("Start SQL Server"));
        QVERIFY(!p.chkStartServer->isChecked());
        QVERIFY(p.rbSql->isChecked() && !p.rbWin->isChecked());
        QCOMPARE(p.txtUserId->text(), QStringLiteral("sa"));
        QVERIFY(p.txtPassword->text().isEmpty());
        QCOMPARE(p.txtPassword->echoMode(), QLineEdit::Password);
        for (QWidget* w :
             {static_cast<QWidget*>(p.lblUserId), static_cast<QWidget*>(p.txtUserId),
              static_cast<QWidget*>(p.lblPassword), static_cast<QWidget*>(p.txtPassword)})
            QVERIFY(w->isEnabled());
        QCOMPARE(p.lstDb->count(), 0);
        QCOMPARE(p.lstDb->maxVisibleItems(), 20);
        QCOMPARE(p.lstDb->geometry(), QRect(22, 249, 307, 21));

        // Tab order along the focus chain.
        const QList<QWidget*> order = {p.lstServers,  p.lstDb,   p.btServersRefresh,
                                       p.rbWin,       p.rbSql,   p.txtUserId,
                                       p.txtPassword, p.Button1, p.chkStartServer};
        QList<QWidget*> chain;
        QWidget* w = p.lstServers;
        do {
            if (order.contains(w) && !chain.contains(w)) chain << w;
            w = w->nextInFocusChain();
        } while (w != p.lstServers);
        QCOMPARE(chain, order);
    }

    void refreshPutsThisComputerFirstOnceAndSearchesOnlyWhileEmpty() {
        const QString local = dbconnect::GetLocalComputerName();
        page_->lstServers->setEditText(QStringLiteral("typed"));
        page_->lstDb->setEditText(QStringLiteral("olddb"));
        expectNoMessage([&] { QTest::mouseClick(page_->btServersRefresh, Qt::LeftButton); });
        QCOMPARE(itemsOf(page_->lstServers),
                 QStringList({local, "ALPHA", "ALPHA\\HR", "BETA\\SQLEXPRESS"}));
        QVERIFY(page_->lstServers->currentText().isEmpty());
        QVERIFY(page_->lstDb->currentText().isEmpty());
        QCOMPARE(responder_->requests(), 1);

        page_->ListServers();
        QCOMPARE(responder_->requests(), 1);
        QCOMPARE(page_->lstServers->count(), 4);
    }

    void thisComputerFoundBySearchIsNotAddedAgain() {
        const QString local = dbconnect::GetLocalComputerName().toLower();
        startResponder({sqlserver::SsrpResponse::encode(
            {QStringLiteral("ServerName;%1;InstanceName;MSSQLSERVER;tcp;1433").arg(local)})});
        page_->ListServers();
        QCOMPARE(itemsOf(page_->lstServers),
                 QStringList({"ALPHA", "ALPHA\\HR", local, "BETA\\SQLEXPRESS"}));
    }

    void refreshWithoutSqlDmoDoesNothing() {
        automation::ProgIdRegistry::instance().remove(QStringLiteral("SQLDMO.SQLServer"));
        expectNoMessage([&] { QTest::mouseClick(page_->btServersRefresh, Qt::LeftButton); });
        QCOMPARE(page_->lstServers->count(), 0);
        QVERIFY(unhandled_.isEmpty());

        // A listing lets the creation error go to the default report and
        // leaves the database box cleared.
        SqlServerPage fresh;
        fresh.lstDb->addItem(QStringLiteral("stale"));
        fresh.lstServers->setEditText(tds_->serverName());
        expectMessage([&] { pressEnterInServerBox(fresh); },
                      QStringLiteral("Invalid class string, ProgID: \"SQLDMO.SQLServer\""),
                      QStringLiteral("Skemvar"), msg::MB_ICONHAND);
        QCOMPARE(fresh.lstDb->count(), 0);
        registerDmo();
    }

    void everyWayOfAskingListsTheDatabases_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("pick in the server list") << "pick";
        QTest::newRow("Enter in the server box") << "enter";
        QTest::newRow("open the database list") << "dropdown";
    }

    void everyWayOfAskingListsTheDatabases() {
        QFETCH(QString, how);
        page_->txtPassword->setText(kPassword);
        page_->lstServers->addItem(tds_->serverName());
        page_->lstDb->setEditText(QStringLiteral("Stock"));
        expectNoMessage([&] {
            if (how == QLatin1String("pick")) {
                page_->lstServers->setCurrentIndex(0);
                emit page_->lstServers->activated(0);
            } else if (how == QLatin1String("enter")) {
                selectServer(tds_->serverName());
                pressEnterInServerBox(*page_);
            } else {
                selectServer(tds_->serverName());
                page_->lstDb->showPopup();
                page_->lstDb->hidePopup();
            }
        });
        QCOMPARE(itemsOf(page_->lstDb), kDatabases);
        QCOMPARE(page_->lstDb->currentText(), QStringLiteral("master"));
        QCOMPARE(tds_->logins().size(), 1);
        QCOMPARE(tds_->logins()[0].userName, QStringLiteral("sa"));
        // Enter reached the page only: the server box did not take the text
        // as a new entry.
        QCOMPARE(page_->lstServers->count(), 1);
    }

    void loginFailuresAreReportedAndThePageStaysUsable_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("says");
        QTest::newRow("refused login") << "tds"
                                       << "wrong"
                                       << "Login failed for user 'sa'.";
        QTest::newRow("closed port") << "closed" << kPassword << "Connection refused";
        QTest::newRow("silent server")
            << "silent" << kPassword << "SQL Server did not answer within 2 seconds";
        QTest::newRow("server that hangs up") << "hangs up" << kPassword << "SQL Server";
    }

    void loginFailuresAreReportedAndThePageStaysUsable() {
        QFETCH(QString, server);
        QFETCH(QString, password);
        QFETCH(QString, says);
        using testpeers::TdsTestServer;
        std::unique_ptr<TdsTestServer> misbehaving;
        if (server == QLatin1String("silent") || server == QLatin1String("hangs up")) {
            misbehaving = std::make_unique<TdsTestServer>(
                std::map<QString, QString>{{QStringLiteral("sa"), kPassword}}, kDatabases,
                TdsTestServer::Behaviour{server == QLatin1String("silent")
                                             ? TdsTestServer::Mode::Silent
                                             : TdsTestServer::Mode::CloseAtOnce,
                                         {}});
        }
        const QString name = server == QLatin1String("tds") ? tds_->serverName()
                             : misbehaving                  ? misbehaving->serverName()
                                           : QStringLiteral("127.0.0.1,%1").arg(closedPort());
        page_->txtPassword->setText(password);
        page_->lstDb->addItem(QStringLiteral("stale"));
        expectMessage([&] { page_->ListDatabases(name); }, QStringLiteral("Faild to Login.|"),
                      QStringLiteral("Connection Error"), 16);
        QVERIFY2(MsgTestHook::lastText().contains(says), qPrintable(MsgTestHook::lastText()));
        QVERIFY(!MsgTestHook::lastText().contains(password));
        QVERIFY(!MsgTestHook::lastText().contains(QLatin1String("Adaptive Server")));
        QCOMPARE(page_->lstDb->count(), 0);
        QVERIFY(page_->lstDb->currentText().isEmpty());

        page_->txtPassword->setText(kPassword);
        expectNoMessage([&] { page_->ListDatabases(tds_->serverName()); });
        QCOMPARE(itemsOf(page_->lstDb), kDatabases);
    }

    // A server with a self-signed certificate: the user is asked in the
    // message dialog, with the certificate's fingerprint and subject and No
    // as the default. Enter (No) sends no login and says nothing more; the
    // answer holds: the next drop-down of the list, or Enter in the server
    // box, asks nothing and sends nothing.
    void untrustedCertificateIsAskedAbout() {
        using testpeers::TdsTestServer;
        using testpeers::TestCertificates;
        TdsTestServer selfSigned(
            std::map<QString, QString>{{QStringLiteral("sa"), kPassword}}, kDatabases,
            TdsTestServer::Behaviour{
                TdsTestServer::Mode::Answer, {}, TdsTestServer::Certificate::SelfSigned});
        const TestCertificates::Identity& identity = TestCertificates::shared().selfSigned();
        page_->txtPassword->setText(kPassword);

        QString asked;
        QString caption;
        int flags = 0;
        Qt::CursorShape cursor = Qt::WaitCursor;
        MsgTestHook::queueAction([&](msg::TfrmMsg& d) {
            asked = MsgTestHook::lastText();
            caption = MsgTestHook::lastCaption();
            flags = MsgTestHook::lastFlags();
            if (QApplication::overrideCursor()) cursor = QApplication::overrideCursor()->shape();
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        });
        // A box after the question, which must not come, is answered.
        MsgTestHook::queueAnswer(msg::IDOK);
        const int before = MsgTestHook::dialogsCreated();
        page_->ListDatabases(selfSigned.serverName());
        const int shown = MsgTestHook::dialogsCreated() - before;
        const QString last = MsgTestHook::lastText();
        MsgTestHook::clear();
        QVERIFY2(shown == 1, qPrintable(last));
        QVERIFY2(asked.contains(TestCertificates::fingerprint(identity)), qPrintable(asked));
        QVERIFY2(asked.contains(identity.subject), qPrintable(asked));
        QVERIFY2(asked.contains(selfSigned.serverName()), qPrintable(asked));
        QVERIFY2(asked.contains(QLatin1String("self-signed certificate")), qPrintable(asked));
        QCOMPARE(caption, dbconnect::kUntrustedCertificateCaption);
        QCOMPARE(flags, msg::MB_YESNO | msg::MB_ICONWARNING | msg::MB_DEFBUTTON2);
        QCOMPARE(cursor, Qt::ArrowCursor);
        QVERIFY(selfSigned.logins().isEmpty());
        QVERIFY(!selfSigned.packetTypes().contains(0x10));
        QCOMPARE(page_->lstDb->count(), 0);

        selectServer(selfSigned.serverName());
        expectNoQuestion([&] { page_->lstDb->showPopup(); });
        page_->lstDb->hidePopup();
        expectNoQuestion([&] { pressEnterInServerBox(*page_); });
        QVERIFY(selfSigned.logins().isEmpty());
        QVERIFY(!selfSigned.packetTypes().contains(0x10));
        QCOMPARE(page_->lstDb->count(), 0);
        QVERIFY(unhandled_.isEmpty());
    }

    // Yes logs in, and holds for that server and certificate: the list is
    // filled again without a question.
    void trustedAnswerHoldsForTheServer() {
        using testpeers::TdsTestServer;
        TdsTestServer selfSigned(
            std::map<QString, QString>{{QStringLiteral("sa"), kPassword}}, kDatabases,
            TdsTestServer::Behaviour{
                TdsTestServer::Mode::Answer, {}, TdsTestServer::Certificate::SelfSigned});
        page_->txtPassword->setText(kPassword);
        const int before = MsgTestHook::dialogsCreated();
        MsgTestHook::queueAnswer(msg::IDYES);
        page_->ListDatabases(selfSigned.serverName());
        QCOMPARE(MsgTestHook::dialogsCreated(), before + 1);
        QCOMPARE(itemsOf(page_->lstDb), kDatabases);

        selectServer(selfSigned.serverName());
        expectNoQuestion([&] { page_->lstDb->showPopup(); });
        page_->lstDb->hidePopup();
        expectNoQuestion([&] { pressEnterInServerBox(*page_); });
        QCOMPARE(itemsOf(page_->lstDb), kDatabases);
        QCOMPARE(selfSigned.logins().size(), 3);
        QCOMPARE(selfSigned.encryptedLogins(), 3);
    }

    // A server whose certificate changed is asked about again, with the new
    // fingerprint; No to that sends nothing and says nothing more.
    void changedCertificateIsAskedAgain() {
        using testpeers::TdsTestServer;
        using testpeers::TestCertificates;
        TdsTestServer server(
            std::map<QString, QString>{{QStringLiteral("sa"), kPassword}}, kDatabases,
            TdsTestServer::Behaviour{TdsTestServer::Mode::Answer,
                                     {},
                                     TdsTestServer::Certificate::SelfSignedThenMisnamed});
        page_->txtPassword->setText(kPassword);
        const int before = MsgTestHook::dialogsCreated();
        MsgTestHook::queueAnswer(msg::IDYES);
        page_->ListDatabases(server.serverName());
        QCOMPARE(MsgTestHook::dialogsCreated(), before + 1);
        QVERIFY(MsgTestHook::lastText().contains(
            TestCertificates::fingerprint(TestCertificates::shared().selfSigned())));
        QCOMPARE(server.logins().size(), 1);

        QString asked;
        MsgTestHook::queueAction([&](msg::TfrmMsg& d) {
            asked = MsgTestHook::lastText();
            QTest::keyClick(d.focusWidget(), Qt::Key_N, Qt::AltModifier);
        });
        MsgTestHook::queueAnswer(msg::IDOK);  // a box after it, which must not come
        page_->ListDatabases(server.serverName());
        const int shown = MsgTestHook::dialogsCreated() - before;
        MsgTestHook::clear();
        QCOMPARE(shown, 2);
        QVERIFY2(
            asked.contains(TestCertificates::fingerprint(TestCertificates::shared().misnamed())),
            qPrintable(asked));
        QCOMPARE(server.logins().size(), 1);
        QCOMPARE(page_->lstDb->count(), 0);

        expectNoQuestion([&] { page_->ListDatabases(server.serverName()); });
        QCOMPARE(server.logins().size(), 1);
    }

    void authenticationSwitch() {
        SqlServerPage& p = *page_;
        p.txtPassword->setText(kPassword);
        const QList<QWidget*> loginControls = {p.lblUserId, p.txtUserId, p.lblPassword,
                                               p.txtPassword};
        QTest::mouseClick(p.rbWin, Qt::LeftButton);
        QVERIFY(p.rbWin->isChecked() && !p.rbSql->isChecked());
        for (QWidget* w : loginControls) QVERIFY(!w->isEnabled());
        QCOMPARE(p.txtUserId->text(), QStringLiteral("sa"));
        QCOMPARE(p.txtPassword->text(), kPassword);

        // Windows authentication sends neither the login name nor the
        // password; without a Kerberos ticket here the login fails.
        expectMessage([&] { p.ListDatabases(tds_->serverName()); },
                      QStringLiteral("Faild to Login.|"), QStringLiteral("Connection Error"), 16);
        for (const auto& login : tds_->logins()) {
            QVERIFY(login.userName.isEmpty());
            QVERIFY(login.password.isEmpty());
        }
        p.lstDb->setEditText(QStringLiteral("Sales"));
        selectServer(QStringLiteral("SRV1"));
        QString result;
        QVERIFY(p.acceptPage(result));
        QCOMPARE(result,
                 QStringLiteral("Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist "
                                "Security Info=False;Initial Catalog=Sales;Data Source=SRV1"));

        QTest::mouseClick(p.rbSql, Qt::LeftButton);
        for (QWidget* w : loginControls) QVERIFY(w->isEnabled());
        expectNoMessage([&] { p.ListDatabases(tds_->serverName()); });
        QCOMPARE(tds_->logins().last().userName, QStringLiteral("sa"));
    }

    void startTickedIsSilentAndUnticks() {
        page_->txtPassword->setText(kPassword);
        // The start fails (the service manager stand-in refuses); the login
        // is attempted anyway and succeeds.
        page_->chkStartServer->setChecked(true);
        expectNoMessage([&] { page_->ListDatabases(tds_->serverName()); });
        QVERIFY(!page_->chkStartServer->isChecked());
        QCOMPARE(itemsOf(page_->lstDb), kDatabases);

        // Unticked also when the login fails.
        page_->chkStartServer->setChecked(true);
        page_->txtPassword->setText(QStringLiteral("wrong"));
        expectMessage([&] { page_->ListDatabases(tds_->serverName()); },
                      QStringLiteral("Faild to Login.|"), QStringLiteral("Connection Error"), 16);
        QVERIFY(!page_->chkStartServer->isChecked());
    }

    void startWithErrorsShown() {
        selectServer(QStringLiteral("far-away-host\\SALES"));
        expectMessage([&] { page_->Button1->click(); }, QStringLiteral("Faild to Start.|"),
                      QStringLiteral("Connection Error"), 16);
        QVERIFY(MsgTestHook::lastText().contains(QStringLiteral("another computer")));
        expectNoMessage([&] { page_->StartServer(QStringLiteral("far-away-host"), false); });
    }

    void okWithoutDatabaseNameRefuses() {
        QString result = QStringLiteral("unchanged");
        page_->lstDb->setEditText(QStringLiteral("   "));
        expectMessage([&] { QVERIFY(!page_->acceptPage(result)); },
                      QStringLiteral("Missing Databae name."), QStringLiteral("Skemvar"),
                      msg::MB_ICONASTERISK);
        QCOMPARE(result, QStringLiteral("unchanged"));
    }

    void acceptanceBuildsTheConnectionString_data() {
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected");
        const QString integrated =
            "Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False";
        const QString sqlAuth = "Provider=SQLOLEDB.1;Persist Security Info=False";
        QTest::newRow("sql login, no password")
            << false << "SRV1"
            << "Sales"
            << "sa"
            << "" << sqlAuth + ";User ID=sa;Initial Catalog=Sales;Data Source=SRV1";
        QTest::newRow("sql login with password, trimmed")
            << false << "SRV1"
            << "Sales"
            << " sa "
            << " pw " << sqlAuth + ";User ID=sa;Initial Catalog=Sales;Data Source=SRV1;Password=pw";
        QTest::newRow("blank login name counts as empty")
            << false << "SRV1"
            << "Sales"
            << "   "
            << "pw" << integrated + ";Initial Catalog=Sales;Data Source=SRV1;Password=pw";
        QTest::newRow("windows ignores login and password")
            << true << "SRV1"
            << "Sales"
            << "sa"
            << "pw" << integrated + ";Initial Catalog=Sales;Data Source=SRV1";
        QTest::newRow("no server text, no data source")
            << false << ""
            << "Sales"
            << "sa"
            << "" << sqlAuth + ";User ID=sa;Initial Catalog=Sales";
        QTest::newRow("values copied as they stand")
            << false << " SRV;1 "
            << " a;b "
            << "u;x"
            << "p;w"
            << sqlAuth + ";User ID=u;x;Initial Catalog= a;b ;Data Source= SRV;1 ;Password=p;w";
    }

    void acceptanceBuildsTheConnectionString() {
        QFETCH(bool, windows);
        QFETCH(QString, server);
        QFETCH(QString, database);
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QString, expected);
        QTest::mouseClick(windows ? page_->rbWin : page_->rbSql, Qt::LeftButton);
        selectServer(server);
        page_->lstDb->setEditText(database);
        page_->txtUserId->setText(login);
        page_->txtPassword->setText(password);
        QString result;
        expectNoMessage([&] { QVERIFY(page_->acceptPage(result)); });
        QCOMPARE(result, expected);
    }
};

QTEST_MAIN(TestSqlServerPage)
#include "TestSqlServerPage.moc"
