#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "controls/FormFonts.h"
#include "controls/OrvGeneral.h"
#include "msg/ApplicationTitle.h"
#include "msg/MsgConstants.h"
#include "msg/MsgTestHook.h"
#include "msg/TfrmMsg.h"
#include "msg/uMsgBox.h"

using namespace msg;

class MsgBoxServiceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void explicitPlacementIsClamped_data();
    void explicitPlacementIsClamped();
    void centredWithTheFinalSize();
    void successiveCallsBothCentre();
    void msgInfoCentresTheDesignedSize();
    void loginFailureMessage();
    void colourSetting();
    void closedWithoutAButtonGivesZero();
    void oneDialogPerMessage();

private:
    QSize screen_;
};

void MsgBoxServiceTest::initTestCase() {
    SetApplicationTitle(QStringLiteral("Skemvar"));
    controls::RegisterFormFonts();
    screen_ = QGuiApplication::primaryScreen()->geometry().size();
    QVERIFY(screen_.width() > 500 && screen_.height() > 300);
}

void MsgBoxServiceTest::init() {
    MsgTestHook::clear();
    MsgColor = 0;
    MsgLeft = 0;
    MsgTop = 0;
}

void MsgBoxServiceTest::explicitPlacementIsClamped_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<QPoint>("placed");
    const int sw = screen_.width(), sh = screen_.height();
    QTest::newRow("inside") << 100 << 50 << QPoint(100, 50);
    QTest::newRow("past the right edge") << 3000 << 50 << QPoint(sw - 430 - 5, 50);
    QTest::newRow("negative top") << 100 << -50 << QPoint(100, 5);
    QTest::newRow("past the bottom") << 100 << 5000 << QPoint(100, sh - 197 - 5);
    QTest::newRow("touching the right edge") << sw - 430 << 0 << QPoint(sw - 430, 0);
    QTest::newRow("one past it") << sw - 429 << 0 << QPoint(sw - 435, 0);
}

void MsgBoxServiceTest::explicitPlacementIsClamped() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(QPoint, placed);
    QPoint seen;
    MsgTestHook::queueAction([&](TfrmMsg& d) {
        seen = d.pos();
        QTest::mouseClick(d.btOk, Qt::LeftButton);
    });
    MsgLeft = left;
    MsgTop = top;
    QCOMPARE(MsgBox(nullptr, QStringLiteral("Placed"), QStringLiteral("C"), MB_OK), IDOK);
    QCOMPARE(seen, placed);
    QCOMPARE(MsgLeft, -1);
    QCOMPARE(MsgTop, -1);
}

void MsgBoxServiceTest::centredWithTheFinalSize() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QRect seen;
    MsgTestHook::queueAction([&](TfrmMsg& d) {
        seen = d.geometry();
        d.close();
    });
    MsgTop = 3000;  // not used while MsgLeft <= 0
    MsgBox(QStringLiteral("A long line that is wider than the dialog was designed to be, so "
                          "it has to grow\n2\n3\n4\n5\n6\n7\n8"),
           QStringLiteral("C"), MB_OK);
    QVERIFY(seen.width() > 430);
    QVERIFY(seen.height() > 197);
    QCOMPARE(seen.topLeft(), QPoint(area.left() + (area.width() - seen.width()) / 2,
                                    area.top() + (area.height() - seen.height()) / 2));
}

void MsgBoxServiceTest::successiveCallsBothCentre() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (int call = 0; call < 2; ++call) {
        QPoint seen;
        MsgTestHook::queueAction([&](TfrmMsg& d) {
            seen = d.pos();
            d.close();
        });
        MsgBox(QStringLiteral("Again"), QStringLiteral("C"), MB_OK);
        QCOMPARE(seen, QPoint(area.left() + (area.width() - 430) / 2,
                              area.top() + (area.height() - 110) / 2));
        QCOMPARE(MsgLeft, -1);
    }
}

void MsgBoxServiceTest::msgInfoCentresTheDesignedSize() {
    QPoint seen;
    QSize size;
    QString caption;
    int flags = -1;
    bool iconShown = false;
    MsgTestHook::queueAction([&](TfrmMsg& d) {
        seen = d.pos();
        size = d.size();
        caption = d.MsgCaption;
        flags = d.Flags;
        iconShown = d.imgIcon->isVisible() && d.imgIcon->Picture() == d.imgInfo->Picture();
        QCOMPARE(d.SetButtons().size(), size_t(1));
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    });
    MsgLeft = 123;
    MsgTop = 45;
    // Tall enough to grow the dialog: it is then no longer exactly centred.
    QCOMPARE(MsgInfo(QStringLiteral("Missing Databae name.\n2\n3\n4\n5\n6\n7\n8\n9")), IDOK);
    QCOMPARE(caption, QStringLiteral("Skemvar"));
    QCOMPARE(flags, MB_ICONASTERISK);
    QVERIFY(iconShown);
    QVERIFY(size.height() > 197);
    QCOMPARE(seen, QPoint((screen_.width() - 430) / 2, (screen_.height() - 197) / 2));
    QCOMPARE(MsgLeft, 123);  // MsgInfo neither reads nor resets the position
    QCOMPARE(MsgTop, 45);
    QCOMPARE(MsgTestHook::lastText(),
             QStringLiteral("Missing Databae name.\n2\n3\n4\n5\n6\n7\n8\n9"));
}

void MsgBoxServiceTest::loginFailureMessage() {
    MsgTestHook::queueAction([](TfrmMsg& d) {
        QVERIFY(d.imgIcon->isVisible());
        QCOMPARE(d.imgIcon->Picture(), d.imgStop->Picture());
        QCOMPARE(MainText, QStringLiteral("Faild to Login."));
        QCOMPARE(DetailText, QStringLiteral("Login failed for user 'sa'."));
        QCOMPARE(d.SetButtons().size(), size_t(1));
        QCOMPARE(d.btOk->text(), QStringLiteral("Ok"));
        QCOMPARE(frmMsg, &d);
        QTest::mouseClick(d.btOk, Qt::LeftButton);
    });
    QCOMPARE(MsgBox(nullptr, QStringLiteral("Faild to Login.|Login failed for user 'sa'."),
                    QStringLiteral("Connection Error"), 16),
             IDOK);
    QCOMPARE(MsgTestHook::lastCaption(), QStringLiteral("Connection Error"));
    QCOMPARE(MsgTestHook::lastFlags(), 16);
    QCOMPARE(frmMsg, nullptr);
}

void MsgBoxServiceTest::colourSetting() {
    QColor seen;
    MsgTestHook::queueAction([&](TfrmMsg& d) {
        seen = d.palette().color(QPalette::Window);
        d.close();
    });
    MsgColor = 0x00E0F0FF;  // 0x00BBGGRR
    MsgInfo(QStringLiteral("Coloured"));
    QCOMPARE(seen, QColor(0xFF, 0xF0, 0xE0));

    MsgColor = 0;
    MsgTestHook::queueAction([&](TfrmMsg& d) {
        seen = d.palette().color(QPalette::Window);
        d.close();
    });
    MsgBox(QStringLiteral("White"), QString(), MB_OK);
    QCOMPARE(seen, QColor(Qt::white));
}

void MsgBoxServiceTest::closedWithoutAButtonGivesZero() {
    MsgTestHook::queueAnswer(0);
    QCOMPARE(MsgBox(QStringLiteral("Closed"), QString(), MB_YESNO), 0);
    QCOMPARE(MsgLeft, -1);
    MsgTestHook::queueAnswer(IDNO);
    QCOMPARE(MsgBox(QStringLiteral("Answered"), QString(), MB_YESNO), IDNO);
    MsgTestHook::queueAnswer(IDCANCEL);  // no Cancel button: the close picture
    QCOMPARE(MsgBox(QStringLiteral("Closed"), QString(), MB_OK), IDCANCEL);
}

void MsgBoxServiceTest::oneDialogPerMessage() {
    QList<TfrmMsg*> dialogs;
    for (int i = 0; i < 3; ++i) {
        MsgTestHook::queueAction([&](TfrmMsg& d) {
            dialogs << &d;
            QVERIFY(d.isVisible());
            QVERIFY(d.isModal());
            d.btClick(d.btOk);
        });
    }
    for (int i = 0; i < 3; ++i) QCOMPARE(MsgInfo(QString::number(i)), IDOK);
    QCOMPARE(dialogs.size(), 3);
    QCOMPARE(MsgTestHook::dialogsCreated(), 3);
    QCOMPARE(MsgTestHook::dialogsDestroyed(), 3);
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

QTEST_MAIN(MsgBoxServiceTest)
#include "MsgBoxServiceTest.moc"
