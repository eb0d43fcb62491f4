#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "connect/TfrmDbConnect.h"
#include "connect/sql/DropDownComboBox.h"
#include "connect/sql/SqlServerPage.h"
#include "msg/MsgConstants.h"
#include "msg/MsgTestHook.h"

using dbconnect::TfrmDbConnect;

namespace {

// The file dialog's first filter, as it names itself.
const QString kEveryKind = QStringLiteral("Access databases *.mdb *.accdb *.accda *.mde *.accde");

}  // namespace

// Drives the database dialog the way the main window does: write the two
// edits, show modally, let a scripted "user" act, read Accepted.
class TestDbConnect : public QObject {
    Q_OBJECT

private:
    // Shows the dialog modally; `act` runs once the modal loop is up.
    static void showModal(TfrmDbConnect& dialog, const std::function<void()>& act) {
        QTimer::singleShot(0, &dialog, [&dialog, act] {
            QVERIFY(dialog.isVisible());
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            act();
            if (dialog.isVisible()) dialog.close();  // a stuck dialog must not hang the test
        });
        dialog.exec();
    }

private slots:
    void frameLayout() {
        TfrmDbConnect dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Database"));
        QCOMPARE(dialog.size(), QSize(356, 362));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.btOk->geometry(), QRect(176, 329, 75, 25));
        QCOMPARE(dialog.btCancel->geometry(), QRect(273, 329, 75, 25));
        QCOMPARE(dialog.PageControl1->geometry(), QRect(0, 0, 356, 305));
        QCOMPARE(dialog.PageControl1->count(), 2);
        QCOMPARE(dialog.PageControl1->tabText(0), QStringLiteral("Access"));
        QCOMPARE(dialog.PageControl1->tabText(1), QStringLiteral("MS SQL Server"));
        QCOMPARE(dialog.PageControl1->currentWidget(), dialog.tabConAccess);
        QCOMPARE(dialog.Label1->text(), QStringLiteral("Database Name:"));
        QCOMPARE(dialog.txtAccessDb->geometry(), QRect(25, 40, 272, 21));
        QCOMPARE(dialog.btBrowsAccess->geometry(), QRect(304, 38, 33, 25));
        QCOMPARE(dialog.chkAccessPassword->text(), QStringLiteral("Password:"));
        QVERIFY(!dialog.chkAccessPassword->isChecked());
        QVERIFY(!dialog.txtAccessPassword->isEnabled());
        QVERIFY(!dialog.btOk->isDefault() && !dialog.btOk->autoDefault());
        QVERIFY(!dialog.btCancel->isDefault() && !dialog.btCancel->autoDefault());
    }

    void sqlServerPageControlsAreAllOnThePage() {
        TfrmDbConnect dialog;
        dialog.PageControl1->setCurrentWidget(dialog.tabConMSSQL);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect page = dialog.tabConMSSQL->rect();
        for (QWidget* control : dialog.sqlServerPage->findChildren<QWidget*>()) {
            if (control->parentWidget() != dialog.sqlServerPage || control->isHidden()) continue;
            QVERIFY2(page.contains(control->geometry()), qPrintable(control->objectName()));
        }
        // The dialog is taller than designed only by what the database box
        // needs: below it stays no more room than the box's own height.
        const int below = page.height() - dialog.sqlServerPage->lstDb->geometry().bottom();
        QVERIFY2(below <= dialog.sqlServerPage->lstDb->height(),
                 qPrintable(QString::number(below)));
        dialog.close();
    }

    void tabOrder() {
        TfrmDbConnect dialog;
        showModal(dialog, [&] {
            // Tick the box first: a disabled edit takes no focus.
            QTest::mouseClick(dialog.chkAccessPassword, Qt::LeftButton);
            const QList<QWidget*> order = {dialog.btOk,
                                           dialog.btCancel,
                                           dialog.PageControl1,
                                           dialog.txtAccessDb,
                                           dialog.btBrowsAccess,
                                           dialog.txtUserName,
                                           dialog.chkAccessPassword,
                                           dialog.txtAccessPassword};
            const auto target = [](QWidget* w) { return w->focusProxy() ? w->focusProxy() : w; };
            dialog.btOk->setFocus();
            for (QWidget* expected : order) {
                QCOMPARE(QApplication::focusWidget(), target(expected));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            dialog.btCancel->click();
        });
    }

    void acceptedCases_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("ok on the Access page") << "ok" << true;
        QTest::newRow("ok on the SQL Server page") << "ok-sql" << true;
        QTest::newRow("cancel") << "cancel" << false;
        QTest::newRow("close box") << "close" << false;
    }
    void acceptedCases() {
        QFETCH(QString, action);
        QFETCH(bool, accepted);
        TfrmDbConnect dialog;
        // An earlier OK must not leak into this showing.
        showModal(dialog, [&] { dialog.btOk->click(); });
        QVERIFY(dialog.Accepted);

        dialog.txtAccessDb->setText(QStringLiteral("/data/a.mdb"));
        dialog.txtAccessPassword->setText(QStringLiteral("secret"));
        showModal(dialog, [&] {
            QVERIFY(!dialog.Accepted);
            if (action == "ok") dialog.btOk->click();
            if (action == "ok-sql") {
                dialog.PageControl1->setCurrentWidget(dialog.tabConMSSQL);
                dialog.sqlServerPage->lstServers->setEditText(QStringLiteral("127.0.0.1"));
                dialog.sqlServerPage->lstDb->setEditText(QStringLiteral("northwind"));
                dialog.btOk->click();
            }
            if (action == "cancel") dialog.btCancel->click();
            if (action == "close") dialog.close();
        });
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.Accepted, accepted);
        QCOMPARE(dialog.ServerConnectionString.isEmpty(), action != "ok-sql");
        if (action == "ok-sql") {
            QVERIFY(dialog.ServerConnectionString.contains(QStringLiteral("northwind")));
        }
        QCOMPARE(dialog.txtAccessDb->text(), QStringLiteral("/data/a.mdb"));
        QCOMPARE(dialog.txtAccessPassword->text(), QStringLiteral("secret"));
    }

    void sqlServerPageRefusesWithoutADatabase() {
        TfrmDbConnect dialog;
        QCOMPARE(dialog.tabConMSSQL, static_cast<QWidget*>(dialog.sqlServerPage));
        msg::MsgTestHook::clear();
        showModal(dialog, [&] {
            dialog.PageControl1->setCurrentWidget(dialog.tabConMSSQL);
            msg::MsgTestHook::queueAnswer(msg::IDOK);
            dialog.btOk->click();
            QCOMPARE(msg::MsgTestHook::lastText(), QStringLiteral("Missing Databae name."));
            QVERIFY(dialog.isVisible());
            QVERIFY(!dialog.Accepted);
            // Back on the Access page, OK accepts and clears the server string.
            dialog.PageControl1->setCurrentWidget(dialog.tabConAccess);
            dialog.btOk->click();
        });
        QVERIFY(dialog.Accepted);
        QVERIFY(dialog.ServerConnectionString.isEmpty());
    }

    void okAcceptsAnEmptyPath() {
        TfrmDbConnect dialog;
        showModal(dialog, [&] { dialog.btOk->click(); });
        QVERIFY(dialog.Accepted);
        QVERIFY(dialog.txtAccessDb->text().isEmpty());
    }

    void escapeAndEnterPressNothing() {
        TfrmDbConnect dialog;
        showModal(dialog, [&] {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QTest::keyClick(dialog.txtAccessDb, Qt::Key_Return);
            QVERIFY(dialog.isVisible());
            // The accelerator presses the button (after its short press animation).
            QTest::keyClick(dialog.txtAccessDb, Qt::Key_O, Qt::AltModifier);
            QTRY_VERIFY(!dialog.isVisible());
        });
        QVERIFY(dialog.Accepted);
    }

    void passwordBox() {
        TfrmDbConnect dialog;
        showModal(dialog, [&] {
            dialog.txtAccessPassword->setText(QStringLiteral("abc"));
            QCOMPARE(dialog.txtAccessPassword->displayText(), QStringLiteral("***"));
            QTest::mouseClick(dialog.chkAccessPassword, Qt::LeftButton);
            QVERIFY(dialog.txtAccessPassword->isEnabled());
            QCOMPARE(QApplication::focusWidget(), dialog.txtAccessPassword);
            // Unticking disables the edit but keeps its text for the caller.
            QTest::mouseClick(dialog.chkAccessPassword, Qt::LeftButton);
            QVERIFY(!dialog.txtAccessPassword->isEnabled());
            dialog.btOk->click();
        });
        QVERIFY(dialog.Accepted);
        QCOMPARE(dialog.txtAccessPassword->text(), QStringLiteral("abc"));
    }

    void browse_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a file replaces a typed path") << "/srv/db/north.mdb"
                                                      << "/srv/db/north.mdb";
        QTest::newRow("cancel keeps the typed path") << ""
                                                     << "typed by hand";
    }
    void browse() {
        QFETCH(QString, chosen);
        QFETCH(QString, expected);
        TfrmDbConnect dialog;
        QStringList filtersSeen;
        QString filterSelected;
        dialog.chooseFile = [&](QFileDialog& files) {
            filtersSeen = files.nameFilters();
            filterSelected = files.selectedNameFilter();
            return chosen;
        };
        dialog.txtAccessDb->setText(QStringLiteral("typed by hand"));
        dialog.btBrowsAccess->click();
        QCOMPARE(dialog.txtAccessDb->text(), expected);
        QCOMPARE(filtersSeen, QStringList({kEveryKind + " (*.mdb *.accdb *.accda *.mde *.accde)",
                                           QStringLiteral("Access files *.mdb (*.MDB)"),
                                           QStringLiteral("All files *.* (*)")}));
        QCOMPARE(filterSelected, kEveryKind);
    }

    // The real file dialog's list of a folder under each of its filters:
    // the first, chosen when it opens, shows every kind of database the
    // program reads, whatever the case of the name.
    void fileDialogFilters() {
        QTemporaryDir folder;
        const QStringList names = {"APP.ACCDA", "LOCKED.MDE",  "Locked.accde", "north.mdb",
                                   "notes.txt", "schema.json", "south.accdb"};
        for (const QString& name : names) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        TfrmDbConnect dialog;
        dialog.chooseFile = [](QFileDialog&) { return QString(); };
        dialog.btBrowsAccess->click();
        QFileDialog& files = *dialog.dlgOpen;
        QCOMPARE(files.selectedNameFilter(), kEveryKind);
        files.setDirectory(folder.path());
        auto* model = files.findChild<QFileSystemModel*>();
        QVERIFY(model);
        auto listed = [&] {
            const QModelIndex root = model->index(folder.path());
            QStringList shown;
            for (int row = 0; row < model->rowCount(root); ++row)
                shown << model->index(row, 0, root).data().toString();
            shown.sort();
            return shown;
        };
        QTRY_COMPARE(listed(), QStringList({"APP.ACCDA", "LOCKED.MDE", "Locked.accde", "north.mdb",
                                            "south.accdb"}));
        files.selectNameFilter(files.nameFilters().at(1));
        QTRY_COMPARE(listed(), QStringList({"north.mdb"}));
        files.selectNameFilter(files.nameFilters().at(2));
        QTRY_COMPARE(listed(), names);
    }

    // The real file dialog: a name typed into it and Enter. Its completion
    // list, filled from a thread, must not pop up over this dialog once the
    // file dialog has gone, nor take the first click on Ok.
    void typedFileNameLeavesNoSuggestionsOverOk() {
        QTemporaryDir folder;
        for (const char* name : {"north.mdb", "northwind.mdb", "south.mdb"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString chosen = folder.filePath(QStringLiteral("northwind.mdb"));
        TfrmDbConnect dialog;
        showModal(dialog, [&] {
            auto typeName = [&] {
                QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(dialog.dlgOpen));
                dialog.dlgOpen->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(dialog.dlgOpen));
                auto* nameBox =
                    dialog.dlgOpen->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(nameBox);
                QTest::mouseClick(nameBox, Qt::LeftButton);
                QTRY_COMPARE(QApplication::focusWidget(), nameBox);
                QTest::keyClicks(QApplication::focusWidget(), chosen);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            };
            QTimer::singleShot(0, &dialog, [&] {
                typeName();
                if (dialog.dlgOpen->isVisible()) dialog.dlgOpen->reject();  // must not hang
            });
            QTest::mouseClick(dialog.btBrowsAccess, Qt::LeftButton);
            QCOMPARE(dialog.txtAccessDb->text(), chosen);
            // Let the file system model finish reading the folder.
            QTest::qWait(700);
            QCOMPARE(QApplication::activePopupWidget(), nullptr);
            for (QWidget* window : QApplication::topLevelWidgets()) {
                QVERIFY2(!window->isVisible() || window == &dialog,
                         qPrintable(window->metaObject()->className()));
            }
            QTest::mouseClick(dialog.btOk, Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
        });
        QVERIFY(dialog.Accepted);
        QCOMPARE(dialog.txtAccessDb->text(), chosen);
    }

    void stateSurvivesShowings() {
        TfrmDbConnect dialog;
        showModal(dialog, [&] {
            dialog.txtUserName->setText(QStringLiteral("admin"));
            QTest::mouseClick(dialog.chkAccessPassword, Qt::LeftButton);
            dialog.PageControl1->setCurrentWidget(dialog.tabConMSSQL);
            dialog.btCancel->click();
        });
        showModal(dialog, [&] {
            QCOMPARE(dialog.txtUserName->text(), QStringLiteral("admin"));
            QVERIFY(dialog.chkAccessPassword->isChecked());
            QCOMPARE(dialog.PageControl1->currentWidget(), dialog.tabConMSSQL);
            dialog.btCancel->click();
        });
    }
};

QTEST_MAIN(TestDbConnect)
#include "TestDbConnect.moc"
