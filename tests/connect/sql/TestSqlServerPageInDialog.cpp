#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "TdsTestServer.h"
#include "TestCertificates.h"
#include "TestFreeTds.h"
#include "connect/TfrmDbConnect.h"
#include "connect/sql/DropDownComboBox.h"
#include "connect/sql/SqlServerPage.h"
#include "msg/MsgConstants.h"
#include "msg/MsgTestHook.h"
#include "platform/sqlserver/SqlServerServers.h"

using dbconnect::SqlServerPage;
using dbconnect::TfrmDbConnect;
using msg::MsgTestHook;

namespace {
const QString kPassword = QStringLiteral("Pw0rd");

// Enter as a user's keyboard sends it: to the focused widget, the server box.
void pressEnterInServerBox(SqlServerPage& page) {
    page.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.window()));
    page.lstServers->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), page.lstServers);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}
}  // namespace

// The SQL Server page inside the real database dialog, shown modally as the
// main window shows it, against a loopback TDS server.
class TestSqlServerPageInDialog : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testpeers::TdsTestServer> tds_;

    // Shows the dialog modally on its SQL Server page; `act` runs once the
    // modal loop is up.
    static void showModal(TfrmDbConnect& dialog, const std::function<void(SqlServerPage&)>& act) {
        QTimer::singleShot(0, &dialog, [&dialog, act] {
            dialog.PageControl1->setCurrentWidget(dialog.tabConMSSQL);
            auto* page = qobject_cast<SqlServerPage*>(dialog.tabConMSSQL);
            QVERIFY(page);
            act(*page);
            if (dialog.isVisible()) dialog.close();  // a stuck dialog must not hang the test
        });
        dialog.exec();
    }

private slots:
    void initTestCase() {
        testpeers::useTestFreeTdsConfig();
        sqlserver::SqlServerOptions options;
        options.authorityFile = testpeers::TestCertificates::shared().authorityFile();
        sqlserver::registerSqlServer(options);
    }

    void init() {
        MsgTestHook::clear();
        tds_ = std::make_unique<testpeers::TdsTestServer>(
            std::map<QString, QString>{{QStringLiteral("sa"), kPassword}},
            QStringList{QStringLiteral("Sales"), QStringLiteral("master")});
    }

    void cleanup() {
        QCOMPARE(MsgTestHook::pendingAnswers(), 0);
        tds_.reset();
    }

    void okWithoutDatabaseNameKeepsTheDialogOpen() {
        TfrmDbConnect dialog;
        bool stillOpen = false;
        showModal(dialog, [&](SqlServerPage&) {
            MsgTestHook::queueAnswer(msg::IDOK);
            dialog.btOk->click();
            stillOpen = dialog.isVisible();
        });
        QVERIFY(stillOpen);
        QCOMPARE(MsgTestHook::lastText(), QStringLiteral("Missing Databae name."));
        QVERIFY(!dialog.Accepted);
        QVERIFY(dialog.ServerConnectionString.isEmpty());
    }

    void loginListAndOk() {
        TfrmDbConnect dialog;
        showModal(dialog, [&](SqlServerPage& page) {
            page.lstServers->setEditText(tds_->serverName());
            // A refused login first: reported over the dialog, which stays
            // usable.
            page.txtPassword->setText(QStringLiteral("nope"));
            MsgTestHook::queueAnswer(msg::IDOK);
            pressEnterInServerBox(page);
            QVERIFY(MsgTestHook::lastText().startsWith(QStringLiteral("Faild to Login.|")));
            QVERIFY(dialog.isVisible());

            page.txtPassword->setText(kPassword);
            pressEnterInServerBox(page);
            QCOMPARE(page.lstDb->count(), 2);
            QCOMPARE(page.lstDb->currentText(), QStringLiteral("Sales"));
            dialog.btOk->click();
        });
        QVERIFY(dialog.Accepted);
        QCOMPARE(dialog.ServerConnectionString,
                 QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=False;User ID=sa;"
                                "Initial Catalog=Sales;Data Source=%1;Password=%2")
                     .arg(tds_->serverName(), kPassword));
    }
};

QTEST_MAIN(TestSqlServerPageInDialog)
#include "TestSqlServerPageInDialog.moc"
