#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "AppFixtures.h"
#include "app/ApplicationSetUp.h"
#include "app/TfrmAbout.h"
#include "compare/core/TreeBuilder.h"
#include "compare/forms/StoreTreeView.h"
#include "compare/forms/TfrmDBDiff.h"
#include "compare/forms/TfrmOption.h"
#include "compare/forms/TreeStoreModel.h"
#include "connect/TfrmDbConnect.h"
#include "controls/TOrvPanel.h"
#include "msg/MsgConstants.h"
#include "msg/MsgTestHook.h"
#include "platform/dao/DaoServers.h"

using compareforms::StoreTreeView;
using compareforms::TfrmDBDiff;
using msg::MsgTestHook;

namespace {

// The tree a view shows, one line per node: indentation, text, picture, and
// "+" for a node the view has open.
QStringList dump(const StoreTreeView* view, const QModelIndex& parent = {}, int depth = 0) {
    QStringList lines;
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        const auto* storeModel = static_cast<const compareforms::TreeStoreModel*>(model);
        const int image = storeModel->store().imageIndex(storeModel->nodeOf(index));
        lines << QString(depth * 2, QLatin1Char(' ')) + index.data().toString() +
                     QStringLiteral(" #%1").arg(image) +
                     (view->isExpanded(index) ? QStringLiteral(" +") : QString());
        lines << dump(view, index, depth + 1);
    }
    return lines;
}

}  // namespace

// The main window with its three dialogs, created as at start-up, driven on
// the offscreen platform against databases written by the builder.
class TestMainWindow : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString source_, target_, locked_, damaged_;
    std::unique_ptr<TfrmDBDiff> w_;
    compareforms::TfrmOption* option_ = nullptr;
    dbconnect::TfrmDbConnect* connect_ = nullptr;
    app::TfrmAbout* about_ = nullptr;

    // Presses a browse button and, in the dialog, picks path through the
    // scripted file dialog, types the password and closes with OK (or Cancel).
    void browse(QPushButton* button, const QString& path, const QString& password = {},
                bool ok = true) {
        connect_->chooseFile = [path](QFileDialog&) { return path; };
        whenShown(connect_, [this, password, ok] {
            connect_->btBrowsAccess->click();
            if (!password.isEmpty()) {
                if (!connect_->chkAccessPassword->isChecked()) connect_->chkAccessPassword->click();
                connect_->txtAccessPassword->setText(password);
            }
            (ok ? connect_->btOk : connect_->btCancel)->click();
        });
        button->click();
        QVERIFY(!connect_->isVisible());
    }

    // Presses Compare, answering at most one message; gives the message's text.
    QString compare() {
        const int before = MsgTestHook::dialogsCreated();
        MsgTestHook::queueAnswer(msg::IDOK);
        w_->btCompare->click();
        const bool shown = MsgTestHook::dialogsCreated() > before;
        const QString text = shown ? MsgTestHook::lastText() : QString();
        while (MsgTestHook::pendingAnswers() > 0) MsgTestHook::clear();
        return text;
    }

    // Runs act once dialog is up in its modal loop; a dialog that act left
    // open is closed, so that a failing check cannot hang the test.
    static void whenShown(QDialog* dialog, const std::function<void()>& act) {
        QTimer::singleShot(0, dialog, [dialog, act] {
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            act();
            (void)QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 2000);
            if (dialog->isVisible()) dialog->close();
        });
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        dao::registerServers();
        app::SetUpApplication();
        source_ = dir_.filePath(QStringLiteral("source.mdb"));
        target_ = dir_.filePath(QStringLiteral("target.mdb"));
        locked_ = dir_.filePath(QStringLiteral("locked.mdb"));
        damaged_ = dir_.filePath(QStringLiteral("damaged.mdb"));
        AppFixtures::writeSource(source_);
        AppFixtures::writeTarget(target_);
        AppFixtures::writeSource(locked_, QStringLiteral("pw"));
        AppFixtures::writeDamaged(damaged_);
    }

    void init() {
        MsgTestHook::clear();
        w_ = std::make_unique<TfrmDBDiff>();
        option_ = new compareforms::TfrmOption(w_.get());
        connect_ = new dbconnect::TfrmDbConnect(w_.get());
        about_ = new app::TfrmAbout(w_.get());
        w_->AttachForms(option_, connect_, about_);
        w_->show();
        w_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    }

    void cleanup() {
        w_.reset();
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void layoutFollowsTheWindow() {
        QCOMPARE(w_->windowTitle(), QStringLiteral("Skemvar"));
        QCOMPARE(w_->size(), QSize(720, 549));
        QCOMPARE(w_->Panel1->height(), 37);
        QCOMPARE(w_->btCompare->geometry(), QRect(509, 5, 66, 25));
        QCOMPARE(w_->btOption->geometry(), QRect(597, 5, 59, 25));
        QCOMPARE(w_->Button1->geometry(), QRect(695, 5, 19, 25));
        QCOMPARE(w_->btCompare->toolTip(), QStringLiteral("Start comparing database"));
        QCOMPARE(w_->btOption->text(), QStringLiteral("&Option.."));
        QCOMPARE(w_->Panel2->height(), 249);
        QCOMPARE(w_->Panel5->width(), 360);
        QCOMPARE(w_->Panel8->width(), 360);
        QCOMPARE(w_->StatusBar1->height(), 19);
        QCOMPARE(w_->Panel9->text(),
                 QStringLiteral("Objects Missed or Diffrent in Target Database:"));
        QCOMPARE(w_->Panel11->text(),
                 QStringLiteral("Objects Missed or Diffrent in Source Database:"));
        QCOMPARE(w_->tvDb1->indentation(), 19);
        const int editWidth = w_->txtDB1->width();
        const int rightEditMargin = w_->Panel6->width() - w_->txtDB2->width();
        const int rightBrowseMargin = w_->Panel6->width() - w_->btBrowsDb2->x();
        const QRect browse = w_->btBrowsDb1->geometry();

        // Growing the window: buttons keep their distance from the right edge,
        // the upper pane keeps its height, the left side its width; the
        // right-hand header stretches its edit box and moves its button.
        w_->resize(900, 700);
        QTRY_COMPARE(w_->btCompare->geometry(), QRect(689, 5, 66, 25));
        QCOMPARE(w_->Button1->geometry(), QRect(875, 5, 19, 25));
        QCOMPARE(w_->Panel2->height(), 249);
        QCOMPARE(w_->Panel5->width(), 360);
        QCOMPARE(w_->txtDB1->width(), editWidth);
        QCOMPARE(w_->btBrowsDb1->geometry(), browse);
        QVERIFY(w_->Panel6->width() > 500);
        QCOMPARE(w_->Panel6->width() - w_->txtDB2->width(), rightEditMargin);
        QCOMPARE(w_->Panel6->width() - w_->btBrowsDb2->x(), rightBrowseMargin);
        QVERIFY(w_->tvDb2Diff->height() > w_->tvDb1->height());
    }

    void compareNeedsBothFiles_data() {
        QTest::addColumn<QString>("sourcePath");
        QTest::addColumn<QString>("targetPath");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString sourceMissing = QStringLiteral("Source database file dose not exists.");
        const QString targetMissing = QStringLiteral("Target database file dose not exists.");
        QTest::newRow("nothing chosen") << ""
                                        << "" << sourceMissing << "txtDB1";
        QTest::newRow("source gone") << "gone.mdb"
                                     << "target.mdb" << sourceMissing << "txtDB1";
        QTest::newRow("source is a folder") << "."
                                            << "target.mdb" << sourceMissing << "txtDB1";
        QTest::newRow("target not chosen") << "source.mdb"
                                           << "" << targetMissing << "txtDB2";
        QTest::newRow("target gone") << "source.mdb"
                                     << "gone.mdb" << targetMissing << "txtDB2";
    }
    void compareNeedsBothFiles() {
        QFETCH(QString, sourcePath);
        QFETCH(QString, targetPath);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        const auto inDir = [this](const QString& name) {
            return name.isEmpty() ? name : QDir::cleanPath(dir_.filePath(name));
        };
        if (!sourcePath.isEmpty()) browse(w_->btBrowsDb1, inDir(sourcePath));
        if (!targetPath.isEmpty()) browse(w_->btBrowsDb2, inDir(targetPath));
        const int before = MsgTestHook::dialogsCreated();
        QCOMPARE(compare(), message);
        QCOMPARE(MsgTestHook::dialogsCreated(), before + 1);  // one message, then stop
        QCOMPARE(MsgTestHook::lastCaption(), QStringLiteral("Skemvar"));
        QCOMPARE(w_->focusWidget()->objectName(), focus);
        QCOMPARE(w_->tvDb1->model()->rowCount(), 0);
    }

    void typedPathsAreIgnored() {
        w_->txtDB1->setText(source_);
        w_->txtDB2->setText(target_);
        QCOMPARE(compare(), QStringLiteral("Source database file dose not exists."));
    }

    void browseKeepsChoicesUntilOk() {
        browse(w_->btBrowsDb1, source_, QStringLiteral("pw1"));
        QCOMPARE(w_->SourcePath, source_);
        QCOMPARE(w_->SourcePassword, QStringLiteral("pw1"));
        QCOMPARE(w_->txtDB1->text(), source_);
        QVERIFY(w_->TargetPath.isEmpty());

        // The dialog opens with the side's own choice, and Cancel keeps it.
        w_->txtDB1->setText(QStringLiteral("typed"));
        connect_->chooseFile = [](QFileDialog&) { return QStringLiteral("/elsewhere.mdb"); };
        whenShown(connect_, [this] {
            QCOMPARE(connect_->txtAccessDb->text(), source_);
            QCOMPARE(connect_->txtAccessPassword->text(), QStringLiteral("pw1"));
            connect_->btBrowsAccess->click();
            connect_->btCancel->click();
        });
        w_->btBrowsDb1->click();
        QCOMPARE(w_->SourcePath, source_);
        QCOMPARE(w_->SourcePassword, QStringLiteral("pw1"));
        QCOMPARE(w_->txtDB1->text(), QStringLiteral("typed"));
    }

    void compareFillsTheFourTrees() {
        browse(w_->btBrowsDb1, source_);
        browse(w_->btBrowsDb2, target_);
        // The hourglass is up while the trees are built.
        QList<Qt::CursorShape> cursors;
        for (StoreTreeView* view : {w_->tvDb1, w_->tvDb2, w_->tvDb1Diff, w_->tvDb2Diff}) {
            connect(view->storeModel(), &compareforms::TreeStoreModel::storeRebuilt, this,
                    [&cursors] {
                        const QCursor* cursor = QApplication::overrideCursor();
                        cursors << (cursor ? cursor->shape() : Qt::ArrowCursor);
                    });
        }
        QCOMPARE(compare(), QString());
        QCOMPARE(cursors, QList<Qt::CursorShape>(4, Qt::WaitCursor));
        QCOMPARE(dump(w_->tvDb1), QStringList({
                                      source_ + " #0 +",
                                      "  Tables #0 +",
                                      "    Customers #1",
                                      "      ID #2",
                                      "        Type: 4 #4",
                                      "        Size: 4 #4",
                                      "      Name #2",
                                      "        Type: 10 #4",
                                      "        Size: 50 #4",
                                      "    Orders #1",
                                      "      OrderID #2",
                                      "        Type: 4 #4",
                                      "        Size: 4 #4",
                                      "      Note #2",
                                      "        Type: 12 #4",
                                      "        Size: 0 #4",
                                      "  Views #0 +",
                                      "    qCustomers #1",
                                  }));
        QCOMPARE(dump(w_->tvDb2).mid(0, 3),
                 QStringList({target_ + " #0 +", "  Tables #0 +", "    Customers #1"}));
        QCOMPARE(dump(w_->tvDb1Diff), QStringList({
                                          source_ + " #0 +",
                                          "  Orders #1",
                                          "  Customers #1",
                                          "    Name #3",
                                          "      Size: 50 [80] #4",
                                      }));
        QCOMPARE(dump(w_->tvDb2Diff), QStringList({
                                          target_ + " #0 +",
                                          "  Products #1",
                                          "  Customers #1",
                                          "    Name #3",
                                          "      Size: 80 [50] #4",
                                      }));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void sameFileOnBothSides() {
        browse(w_->btBrowsDb1, source_);
        browse(w_->btBrowsDb2, source_);
        QCOMPARE(compare(), QString());
        QCOMPARE(dump(w_->tvDb1), dump(w_->tvDb2));
        QCOMPARE(dump(w_->tvDb1Diff), QStringList({source_ + " #0 +"}));
        QCOMPARE(dump(w_->tvDb2Diff), QStringList({source_ + " #0 +"}));
    }

    void failedCompareThenAGoodOne_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");  // %1 is the file's path
        QTest::newRow("wrong password") << "locked.mdb"
                                        << "nope"
                                        << "Not a valid password.|%1";
        QTest::newRow("no password for a locked file") << "locked.mdb"
                                                       << ""
                                                       << "Not a valid password.|%1";
        // The text names the file already: no detail block says it again.
        QTest::newRow("damaged file") << "damaged.mdb"
                                      << ""
                                      << "Unrecognized database format '%1'.";
    }
    void failedCompareThenAGoodOne() {
        QFETCH(QString, file);
        QFETCH(QString, password);
        QFETCH(QString, message);
        browse(w_->btBrowsDb1, source_);
        browse(w_->btBrowsDb2, target_);
        QCOMPARE(compare(), QString());
        const QStringList before = dump(w_->tvDb1);

        const QString path = dir_.filePath(file);
        browse(w_->btBrowsDb1, path, password);
        const QString error = compare();
        // The engine's text, and the file that failed as the detail block.
        QCOMPARE(error, QString(message).replace(QStringLiteral("%1"), path));
        QCOMPARE(MsgTestHook::lastFlags(), msg::MB_ICONHAND);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(dump(w_->tvDb1), before);  // no tree is touched before both are open
        QVERIFY(w_->isVisible());

        browse(w_->btBrowsDb1, locked_, QStringLiteral("pw"));
        QCOMPARE(compare(), QString());
        QCOMPARE(dump(w_->tvDb1).first(), locked_ + " #0 +");
    }

    // A password with ";" and "=" in it, typed in the dialog, opens its file:
    // it reaches the engine whole, not cut out of the ";pwd=" connect text.
    void passwordWithSemicolonAndEquals() {
        const QString password = QStringLiteral("se;cr=et;pwd=x");
        const QString odd = dir_.filePath(QStringLiteral("odd-password.mdb"));
        AppFixtures::writeSource(odd, password);
        browse(w_->btBrowsDb1, odd, password);
        browse(w_->btBrowsDb2, target_, QStringLiteral("se;cr=et"));  // not asked for
        QCOMPARE(compare(), QString());
        QCOMPARE(dump(w_->tvDb1).first(), odd + " #0 +");

        browse(w_->btBrowsDb1, odd, QStringLiteral("se"));
        QCOMPARE(compare(), QStringLiteral("Not a valid password.|") + odd);
    }

    void optionsRoundTrip() {
        QStringList captions;
        QList<bool> ticks;
        const auto openOptions = [&](const std::function<void()>& act) {
            whenShown(option_, [&, act] {
                captions.clear();
                ticks.clear();
                for (int i = 0; i < option_->lstPropOption->count(); ++i) {
                    captions << option_->lstPropOption->item(i)->text();
                    ticks << (option_->lstPropOption->item(i)->checkState() == Qt::Checked);
                }
                act();
            });
            w_->btOption->click();
            QVERIFY(!option_->isVisible());
        };
        const auto setAll = [this](Qt::CheckState state) {
            for (int i = 0; i < option_->lstPropOption->count(); ++i) {
                option_->lstPropOption->item(i)->setCheckState(state);
            }
        };
        const QList<bool> defaults = {true,  true,  false, false, false, false,
                                      false, false, false, false, false, false};

        openOptions([&] {
            setAll(Qt::Unchecked);
            option_->btCancel->click();
        });
        QCOMPARE(captions,
                 QStringList({"Type", "Size", "Caption", "Description", "Required", "Default Value",
                              "Allow Zero Length", "Validation Rule", "Validation Text",
                              "Display Control", "RowSource Type", "Row Source"}));
        QCOMPARE(ticks, defaults);
        openOptions([&] {
            setAll(Qt::Unchecked);
            option_->close();
        });  // the close box
        QCOMPARE(ticks, defaults);
        openOptions([&] {
            setAll(Qt::Unchecked);
            option_->btOk->click();
        });
        QCOMPARE(ticks, defaults);
        for (int i = 1; i <= 12; ++i) {
            QVERIFY(!w_->FieldProperties[i].Show && !w_->FieldProperties[i].Compare);
        }
        openOptions([&] {
            option_->lstPropOption->item(4)->setCheckState(Qt::Checked);  // Required
            QTest::keyClick(option_, Qt::Key_O, Qt::AltModifier);
        });
        QCOMPARE(ticks, QList<bool>(12, false));
        QVERIFY(w_->FieldProperties[5].Show && w_->FieldProperties[5].Compare);
        openOptions([&] {
            setAll(Qt::Unchecked);
            QTest::keyClick(option_, Qt::Key_O, Qt::AltModifier);
        });

        // No flags: fields without lines, difference trees with lacking objects only.
        browse(w_->btBrowsDb1, source_);
        browse(w_->btBrowsDb2, target_);
        QCOMPARE(compare(), QString());
        QCOMPARE(dump(w_->tvDb1).mid(0, 5),
                 QStringList({source_ + " #0 +", "  Tables #0 +", "    Customers #1", "      ID #2",
                              "      Name #2"}));
        QCOMPARE(dump(w_->tvDb1Diff), QStringList({source_ + " #0 +", "  Orders #1"}));
    }

    void alsoCompareIsOffUntilTicked() {
        // Off by default: the window compares as it always did.
        QCOMPARE(w_->AlsoCompare, schema::ObjectKinds(0));
        QList<bool> shown;
        whenShown(option_, [&] {
            for (QCheckBox* box : {option_->chkIndexes, option_->chkRelationships,
                                   option_->chkLinks, option_->chkQuerySql}) {
                shown << box->isChecked();
            }
            QCOMPARE(option_->OrvPanel3->Caption(), QStringLiteral("Also compare"));
            // A click ticks "Indexes and keys" and takes the focus; Tab
            // and Space on the focused box tick "Relationships".
            QTest::mouseClick(option_->chkIndexes, Qt::LeftButton, {},
                              QPoint(6, option_->chkIndexes->height() / 2));
            QVERIFY(option_->chkIndexes->isChecked());
            QCOMPARE(option_->focusWidget(), option_->chkIndexes);
            QTest::keyClick(option_->focusWidget(), Qt::Key_Tab);
            QCOMPARE(option_->focusWidget(), option_->chkRelationships);
            QTest::keyClick(option_->focusWidget(), Qt::Key_Space);
            QVERIFY(option_->chkRelationships->isChecked());
            option_->btOk->click();
        });
        w_->btOption->click();
        QCOMPARE(shown, QList<bool>(4, false));
        QCOMPARE(w_->AlsoCompare,
                 schema::ObjectKinds(schema::kObjectIndexes | schema::kObjectRelationships));

        // Cancel keeps them; the boxes show them on the next opening.
        shown.clear();
        whenShown(option_, [&] {
            for (QCheckBox* box : {option_->chkIndexes, option_->chkRelationships,
                                   option_->chkLinks, option_->chkQuerySql}) {
                shown << box->isChecked();
                box->setChecked(false);
            }
            option_->btCancel->click();
        });
        w_->btOption->click();
        QCOMPARE(shown, QList<bool>({true, true, false, false}));
        QCOMPARE(w_->AlsoCompare,
                 schema::ObjectKinds(schema::kObjectIndexes | schema::kObjectRelationships));

        // With them ticked, the builder's files (no indexes, no
        // relationships) give the trees of before.
        browse(w_->btBrowsDb1, source_);
        browse(w_->btBrowsDb2, target_);
        QCOMPARE(compare(), QString());
        QCOMPARE(dump(w_->tvDb1Diff), QStringList({
                                          source_ + " #0 +",
                                          "  Orders #1",
                                          "  Customers #1",
                                          "    Name #3",
                                          "      Size: 50 [80] #4",
                                      }));
    }

    void macrosAreOffUntilTickedThenShowTheirLineDiff() {
        const QString a = dir_.filePath(QStringLiteral("macros-a.accdb"));
        const QString b = dir_.filePath(QStringLiteral("macros-b.accdb"));
        AppFixtures::writeWithMacros(a, false);
        AppFixtures::writeWithMacros(b, true);
        browse(w_->btBrowsDb1, a);
        browse(w_->btBrowsDb2, b);
        QCOMPARE(compare(), QString());
        QCOMPARE(dump(w_->tvDb1Diff), QStringList({a + " #0 +"}));  // off: as before

        bool shownTicked = true;
        whenShown(option_, [&] {
            shownTicked = option_->chkMacros->isChecked();
            QCOMPARE(option_->chkMacros->text(), QStringLiteral("&Macros"));
            QTest::mouseClick(option_->chkMacros, Qt::LeftButton, {},
                              QPoint(6, option_->chkMacros->height() / 2));
            option_->btOk->click();
        });
        w_->btOption->click();
        QVERIFY(!shownTicked);
        QCOMPARE(w_->AlsoCompare, schema::ObjectKinds(schema::kObjectMacros));
        QCOMPARE(compare(), QString());
        const QString changed = QStringLiteral(" #%1").arg(compare::kImageChangedMacro);
        const QString line = QStringLiteral(" #%1").arg(compare::kImageCodeLine);
        // Opened all the way (a leaf reads as open too), the marks left out.
        const auto opened = [](StoreTreeView* view) {
            view->expandAll();
            QStringList lines = dump(view);
            for (QString& l : lines) {
                if (l.endsWith(QLatin1String(" +"))) l.chop(2);
            }
            return lines;
        };
        QCOMPARE(opened(w_->tvDb1Diff), QStringList({
                                            a + " #0",
                                            "  Macros #0",
                                            "    AutoExec" + changed,
                                            "      macro: #4",
                                            "        @@ -1,2 +1,2 @@" + line,
                                            "        -OpenForm FormName=\"frmMain\"" + line,
                                            "        +OpenForm FormName=\"frmStart\"" + line,
                                            "         Beep" + line,
                                        }));
        // The structure tree shows every macro with its lines, data macros
        // with their table.
        const QStringList structure = opened(w_->tvDb1);
        QVERIFY(structure.contains("    Customers.AfterInsert #" +
                                   QString::number(compare::kImageDataMacro)));
        QVERIFY(structure.contains("      OpenForm FormName=\"frmMain\"" + line));
    }

    // "Forms and reports", off by default, compares the real add-in's two
    // versions control by control, the noise left out until its box is
    // ticked too.
    void formsAndReportsWhenTicked() {
        const QString realData = QStringLiteral(SKEMVAR_SHARED_DIR "/realdata/");
        const QString a = realData + QStringLiteral("ace-app-addin-a.accda");
        const QString b = realData + QStringLiteral("ace-app-addin-b.accda");
        if (!QFile::exists(a)) QSKIP("no real files");
        const auto tick = [&](bool forms, bool noise) {
            whenShown(option_, [&] {
                QVERIFY(!option_->chkForms->isChecked() || forms);
                if (option_->chkForms->isChecked() != forms) {
                    QTest::mouseClick(option_->chkForms, Qt::LeftButton, {},
                                      QPoint(6, option_->chkForms->height() / 2));
                }
                option_->chkFormNoise->setChecked(noise);
                option_->btOk->click();
            });
            w_->btOption->click();
        };
        tick(true, false);
        QCOMPARE(w_->AlsoCompare,
                 schema::ObjectKinds(schema::kObjectForms | schema::kObjectReports));
        browse(w_->btBrowsDb1, a);
        browse(w_->btBrowsDb2, b);
        QCOMPARE(compare(), QString());
        const QStringList shown = dump(w_->tvDb1Diff);
        const qsizetype forms = shown.indexOf(QStringLiteral("  Forms #0"));
        QVERIFY2(forms > 0, qPrintable(shown.join(QLatin1Char('\n'))));
        QCOMPARE(shown.mid(forms, 10),
                 QStringList(
                     {"  Forms #0", "    frmMain #31", "      OnLoad:  [[Event Procedure]] #4",
                      "      Label45 #43", "        TextBox in Detail [not in the other design] #4",
                      "      cmdHelp #43", "        TabIndex: 7 [6] #4", "      lblVersion #43",
                      "        not in this design [Label in Detail] #4"})
                     .mid(0, 10));
        QVERIFY(!shown.join(QString()).contains(QLatin1String("PrtDevMode")));
        tick(true, true);
        QCOMPARE(compare(), QString());
        QVERIFY(dump(w_->tvDb1Diff).join(QString()).contains(QLatin1String("PrtDevMode")));
        // The structure tree reads as the design: the form, its section,
        // the control in it.
        const QStringList structure = dump(w_->tvDb1);
        const qsizetype main = structure.indexOf(QStringLiteral("    frmMain #29"));
        QVERIFY(main > 0);
        QVERIFY(structure.indexOf(QStringLiteral("      Detail #32"), main) > main);
        QVERIFY(structure.indexOf(QStringLiteral("        cmdHelp #35"), main) > main);
    }

    void vbaModulesAreOffUntilTickedAndCarryTheCodeCase() {
        QCOMPARE(w_->CodeCase, compare::CodeCase::Ignore);
        bool vbaShown = true;
        bool exactEnabledAtFirst = true;
        bool exactEnabledAfterTick = false;
        whenShown(option_, [&] {
            vbaShown = option_->chkVbaModules->isChecked();
            QCOMPARE(option_->chkVbaModules->text(), QStringLiteral("&VBA modules and references"));
            exactEnabledAtFirst = option_->chkExactCodeCase->isEnabled();
            // A click ticks the VBA box; the exact case box, below it, opens.
            QTest::mouseClick(option_->chkVbaModules, Qt::LeftButton, {},
                              QPoint(6, option_->chkVbaModules->height() / 2));
            exactEnabledAfterTick = option_->chkExactCodeCase->isEnabled();
            QTest::mouseClick(option_->chkExactCodeCase, Qt::LeftButton, {},
                              QPoint(6, option_->chkExactCodeCase->height() / 2));
            QVERIFY(option_->chkExactCodeCase->isChecked());
            option_->btOk->click();
        });
        w_->btOption->click();
        QVERIFY(!vbaShown);
        QVERIFY(!exactEnabledAtFirst);
        QVERIFY(exactEnabledAfterTick);
        QCOMPARE(w_->AlsoCompare,
                 schema::ObjectKinds(schema::kObjectModules | schema::kObjectReferences));
        QCOMPARE(w_->CodeCase, compare::CodeCase::Exact);

        // The next opening shows them; unticking VBA closes the case box.
        bool shownTicked = false;
        bool exactEnabledAfterUntick = true;
        whenShown(option_, [&] {
            shownTicked =
                option_->chkVbaModules->isChecked() && option_->chkExactCodeCase->isChecked();
            QTest::mouseClick(option_->chkVbaModules, Qt::LeftButton, {},
                              QPoint(6, option_->chkVbaModules->height() / 2));
            exactEnabledAfterUntick = option_->chkExactCodeCase->isEnabled();
            QTest::mouseClick(option_->chkVbaModules, Qt::LeftButton, {},
                              QPoint(6, option_->chkVbaModules->height() / 2));
            option_->btOk->click();
        });
        w_->btOption->click();
        QVERIFY(shownTicked);
        QVERIFY(!exactEnabledAfterUntick);

        // The builder's files keep no VBA project: the trees are those of
        // before, and nothing fails.
        browse(w_->btBrowsDb1, source_);
        browse(w_->btBrowsDb2, target_);
        QCOMPARE(compare(), QString());
        QCOMPARE(dump(w_->tvDb1Diff).mid(0, 2), QStringList({source_ + " #0 +", "  Orders #1"}));
    }

    void optionsDialogKeys() {
        whenShown(option_, [this] {
            QTest::keyClick(option_, Qt::Key_Escape);
            QTest::keyClick(option_->lstPropOption, Qt::Key_Return);
            QVERIFY(option_->isVisible());
            QTest::keyClick(option_, Qt::Key_C, Qt::AltModifier);
        });
        w_->btOption->click();
        QVERIFY(!option_->isVisible());
        QCOMPARE(option_->size(), QSize(226, 440));
        QCOMPARE(option_->OrvPanel1->Caption(),
                 QStringLiteral("Field Properties to show and compare"));
    }

    void aboutBoxFromQuestionMark() {
        bool shown = false;
        whenShown(about_, [&] {
            shown = about_->isVisible();
            about_->Button1->click();
        });
        w_->Button1->click();
        QVERIFY(shown);
        QVERIFY(!about_->isVisible());
    }

    // The toolkit appends a set application display name to every window's
    // caption on a desktop; the set-up leaves it unset, so each shown window
    // carries exactly its own caption.
    void windowCaptionsAreExactlyTheirOwn() {
        const QString name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("probe"));
        const QString displayName = QGuiApplication::applicationDisplayName();
        QCoreApplication::setApplicationName(name);
        QCOMPARE(displayName, QStringLiteral("probe"));  // follows the name: not set

        QStringList seen;
        const auto record = [&seen](QWidget* window) {
            QVERIFY(window->isVisible() && window->windowHandle());
            seen << window->windowTitle() + " / " + window->windowHandle()->title();
        };
        record(w_.get());
        whenShown(option_, [&] {
            record(option_);
            option_->close();
        });
        w_->btOption->click();
        connect_->chooseFile = [&](QFileDialog& dialog) {
            dialog.show();
            record(&dialog);
            dialog.hide();
            return QString();
        };
        whenShown(connect_, [&] {
            record(connect_);
            connect_->btBrowsAccess->click();
            connect_->btCancel->click();
        });
        w_->btBrowsDb1->click();
        whenShown(about_, [&] {
            record(about_);
            about_->Button1->click();
        });
        w_->Button1->click();
        QCOMPARE(seen, QStringList({"Skemvar / Skemvar", "Option / Option",
                                    "Select Database / Select Database", "Open / Open",
                                    "About / About"}));
    }

    // Files given at start-up (as main passes its command line once the
    // window is shown) fill the database choices without passwords; with
    // two, Compare runs by itself once the event loop does.
    void openFilesAtStartUp_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("message");  // "" when none is shown
        QTest::addColumn<bool>("compared");
        QTest::newRow("two files") << QStringList({"source.mdb", "target.mdb"}) << "" << true;
        QTest::newRow("one file: nothing compared") << QStringList({"source.mdb"}) << "" << false;
        QTest::newRow("a file that needs a password")
            << QStringList({"locked.mdb", "target.mdb"}) << "Not a valid password.|%1" << false;
        QTest::newRow("a target that does not exist")
            << QStringList({"source.mdb", "gone.mdb"}) << "Target database file dose not exists."
            << false;
    }
    void openFilesAtStartUp() {
        QFETCH(QStringList, files);
        QFETCH(QString, message);
        QFETCH(bool, compared);
        QStringList paths;
        for (const QString& file : files) paths << dir_.filePath(file);
        // A password picked before is not carried over to a file given anew.
        browse(w_->btBrowsDb1, locked_, QStringLiteral("pw"));

        const int before = MsgTestHook::dialogsCreated();
        MsgTestHook::queueAnswer(msg::IDOK);
        w_->OpenFiles(paths);
        QCOMPARE(w_->SourcePath, paths.at(0));
        QCOMPARE(w_->txtDB1->text(), paths.at(0));
        QCOMPARE(w_->SourcePassword, QString());
        QCOMPARE(w_->TargetPath, paths.value(1));
        QCOMPARE(w_->txtDB2->text(), paths.value(1));
        QCOMPARE(w_->tvDb1->model()->rowCount(), 0);  // not before the loop runs

        if (compared) {
            QTRY_COMPARE(dump(w_->tvDb1Diff), QStringList({
                                                  source_ + " #0 +",
                                                  "  Orders #1",
                                                  "  Customers #1",
                                                  "    Name #3",
                                                  "      Size: 50 [80] #4",
                                              }));
            QCOMPARE(dump(w_->tvDb2).first(), target_ + " #0 +");
        } else if (!message.isEmpty()) {
            QTRY_COMPARE(MsgTestHook::dialogsCreated(), before + 1);
            QCOMPARE(MsgTestHook::lastText(),
                     QString(message).replace(QStringLiteral("%1"), paths.at(0)));
        } else {
            QTest::qWait(50);
        }
        QCOMPARE(MsgTestHook::dialogsCreated(), before + (message.isEmpty() ? 0 : 1));
        QCOMPARE(w_->tvDb1->model()->rowCount(), compared ? 1 : 0);
        MsgTestHook::clear();
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        // The choices stay the window's own: browsing and Compare go on as usual.
        browse(w_->btBrowsDb1, locked_, QStringLiteral("pw"));
        browse(w_->btBrowsDb2, source_);
        QCOMPARE(compare(), QString());
        QCOMPARE(dump(w_->tvDb1).first(), locked_ + " #0 +");
    }

    void treeModelPassesTheModelTester() {
        QAbstractItemModelTester tester(w_->tvDb1->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester diffTester(w_->tvDb2Diff->model(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        browse(w_->btBrowsDb1, source_);
        browse(w_->btBrowsDb2, target_);
        QCOMPARE(compare(), QString());
        QCOMPARE(compare(), QString());  // a rebuild over a full tree
        browse(w_->btBrowsDb1, damaged_);
        QVERIFY(!compare().isEmpty());
    }
};

QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
