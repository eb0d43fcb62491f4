#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include "controls/FormFonts.h"
#include "msg/MsgConstants.h"
#include "msg/MsgTestHook.h"
#include "msg/TfrmMsg.h"
#include "msg/uMsgBox.h"

using namespace msg;

// Drives the message dialog through MsgBox with real key and mouse events.
// Each row is a flag word, a list of steps and the result MsgBox returns; a
// dialog still open after the steps is closed by the window system, which
// leaves the result recorded so far.
class TfrmMsgInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { MsgTestHook::clear(); }
    void keysAndClicks_data();
    void keysAndClicks();
    void closePictureFollowsThePointer();
    void pressOnTheSurfaceChangesNothing();
    void selectedButtonShowsTheFocusFrame();
    void rightButtonDragEndsOnItsOwnRelease();
    void scrollingTextFollowsTheKeyboard();

private:
    static void run(TfrmMsg& d, const QStringList& steps, bool& stayedOpen);
};

namespace {

struct SetInfo {
    const char* name;
    int flags;
    QStringList buttons;    // keyboard order
    QList<int> byPosition;  // Enter result per position (help at n + 1)
};

const QList<SetInfo>& sets() {
    static const QList<SetInfo> all = {
        {"Ok", MB_OK, {"btOk"}, {IDOK, IDHELP}},
        {"OkCancel", MB_OKCANCEL, {"btOk", "btCancel"}, {IDOK, IDCANCEL, IDHELP}},
        {"AbortRetryIgnore",
         MB_ABORTRETRYIGNORE,
         {"btAbort", "btRetry", "btIgnore"},
         {IDABORT, IDRETRY, IDIGNORE, IDHELP}},
        {"YesNo", MB_YESNO, {"btYes", "btNo"}, {IDYES, IDNO, IDHELP}},
        {"YesNoCancel",
         MB_YESNOCANCEL,
         {"btYes", "btNo", "btCancel"},
         {IDYES, IDNO, IDCANCEL, IDHELP}},
        {"RetryCancel", MB_RETRYCANCEL, {"btRetry", "btCancel"}, {IDRETRY, IDCANCEL, IDHELP}},
    };
    return all;
}

int codeOf(const QString& button) {
    static const QHash<QString, int> codes = {
        {"btOk", IDOK},         {"btCancel", IDCANCEL}, {"btAbort", IDABORT}, {"btRetry", IDRETRY},
        {"btIgnore", IDIGNORE}, {"btYes", IDYES},       {"btNo", IDNO}};
    return codes.value(button);
}

// Alt shortcuts: Latin letter, the Arabic letter on the same key, and the
// result when the set shows that button.
struct Shortcut {
    char latin;
    char16_t arabicLetter;
    char arabicKey;
    int code;
};
const Shortcut kShortcuts[] = {
    {'A', u'\u0633', 'S', IDABORT}, {'R', u'\u0639', 'U', IDRETRY}, {'I', u'\u062E', 'O', IDIGNORE},
    {'Y', u'\u0646', 'K', IDYES},   {'N', u'\u0644', 'G', IDNO},
};

}  // namespace

void TfrmMsgInputTest::initTestCase() {
    controls::RegisterFormFonts();
}

void TfrmMsgInputTest::keysAndClicks_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("staysOpen");  // still open after the steps

    for (const SetInfo& set : sets()) {
        for (int extra : {0, MB_RIGHT, MB_HELP, MB_RIGHT | MB_HELP}) {
            const int flags = set.flags | extra;
            const bool help = extra & MB_HELP;
            const QString tag = QString::fromLatin1(set.name) +
                                ((extra & MB_RIGHT) ? " right" : "") + (help ? " help" : "");
            const int n = int(set.buttons.size());
            const int positions = n + (help ? 1 : 0);

            // Enter at every keyboard position, reached with Tab.
            for (int pos = 1; pos <= positions; ++pos) {
                QStringList steps;
                for (int i = 1; i < pos; ++i) steps << "Tab";
                steps << "Enter";
                const int code = set.byPosition[pos - 1];
                QTest::addRow("%s: Tab x%d, Enter", qPrintable(tag), pos - 1)
                    << flags << steps << code << (code == IDHELP);
            }
            // Wrapping: past the last position comes the first; Left from the
            // first goes to the last; Space works like Enter.
            QTest::addRow("%s: Tab wraps", qPrintable(tag))
                << flags << (QStringList(positions, "Tab") << "Space") << set.byPosition[0]
                << false;
            const int last = set.byPosition[positions - 1];
            QTest::addRow("%s: Left wraps", qPrintable(tag))
                << flags << QStringList{"Left", "Enter"} << last << (last == IDHELP);
            QTest::addRow("%s: Down, Up, Right", qPrintable(tag))
                << flags << QStringList{"Down", "Up", "Right", "Space"}
                << set.byPosition[qMin(1, positions - 1)]
                << (set.byPosition[qMin(1, positions - 1)] == IDHELP);
            QTest::addRow("%s: Shift+Tab goes forward too", qPrintable(tag))
                << flags << QStringList{"Backtab", "Enter"}
                << set.byPosition[qMin(1, positions - 1)]
                << (set.byPosition[qMin(1, positions - 1)] == IDHELP);

            // Escape closes with 2 only when the flags have the bit of value 1.
            const bool escapes = set.flags & 1;
            QTest::addRow("%s: Escape", qPrintable(tag))
                << flags << QStringList{"Esc"} << (escapes ? IDCANCEL : 0) << !escapes;

            // The close picture: 2, or 7 in a Yes/No box.
            QTest::addRow("%s: close picture", qPrintable(tag))
                << flags << QStringList{"click:btClose"}
                << (set.flags == MB_YESNO ? IDNO : IDCANCEL) << false;

            // A mouse click on each button.
            for (const QString& button : set.buttons) {
                QTest::addRow("%s: click %s", qPrintable(tag), qPrintable(button))
                    << flags << QStringList{"click:" + button} << codeOf(button) << false;
            }

            // Alt shortcuts, with the Latin letter and with the Arabic layout's
            // letter (and the Latin key that bears it).
            for (const Shortcut& s : kShortcuts) {
                const QString button = s.code == IDABORT    ? "btAbort"
                                       : s.code == IDRETRY  ? "btRetry"
                                       : s.code == IDIGNORE ? "btIgnore"
                                       : s.code == IDYES    ? "btYes"
                                                            : "btNo";
                const bool acts = set.buttons.contains(button);
                const int result = acts ? s.code : 0;
                for (const QString& key :
                     {QString("Alt+") + QChar(s.latin), QString("Alt+") + QChar(s.arabicKey),
                      QString("Alt+") + QChar(s.arabicLetter)}) {
                    QTest::addRow("%s: %s", qPrintable(tag), qPrintable(key))
                        << flags << QStringList{key} << result << !acts;
                }
                QTest::addRow("%s: %c without Alt", qPrintable(tag), s.latin)
                    << flags << QStringList{QString(QChar(s.latin))} << 0 << true;
            }
            // Help: Alt+H, Alt+J and a click on the help picture record 9 and
            // leave the dialog open; without MB_HELP Alt+H does nothing.
            for (const QString key : {"Alt+H", "Alt+J"}) {
                QTest::addRow("%s: %s", qPrintable(tag), qPrintable(key))
                    << flags << QStringList{key} << (help ? IDHELP : 0) << true;
            }
            if (help) {
                QTest::addRow("%s: click help, then the first button", qPrintable(tag))
                    << flags << QStringList{"click:imgHelp", "click:" + set.buttons[0]}
                    << codeOf(set.buttons[0]) << false;
                QTest::addRow("%s: click help", qPrintable(tag))
                    << flags << QStringList{"click:imgHelp"} << IDHELP << true;
            }
        }
    }

    // Starting selections.
    QTest::newRow("Yes/No/Cancel + 0x200: Enter gives Cancel")
        << (MB_YESNOCANCEL | MB_DEFBUTTON3) << QStringList{"Enter"} << IDCANCEL << false;
    QTest::newRow("Yes/No/Cancel + 0x100: Enter gives No")
        << (MB_YESNOCANCEL | MB_DEFBUTTON2) << QStringList{"Enter"} << IDNO << false;
    QTest::newRow("Ok/Cancel + 0x300: position 4 closes with 0")
        << (MB_OKCANCEL | MB_DEFBUTTON4) << QStringList{"Enter"} << 0 << false;
    QTest::newRow("Ok + 0x100: position 2 is help")
        << (MB_OK | MB_DEFBUTTON2) << QStringList{"Space"} << IDHELP << true;
    QTest::newRow("help, then a position no rule names keeps 9")
        << (MB_OKCANCEL | MB_HELP | MB_DEFBUTTON4) << QStringList{"Alt+H", "Enter"} << IDHELP
        << true;
    QTest::newRow("Retry/Cancel: Alt+Y does nothing")
        << int(MB_RETRYCANCEL) << QStringList{"Alt+Y", "Alt+U"} << IDRETRY << false;
}

void TfrmMsgInputTest::run(TfrmMsg& d, const QStringList& steps, bool& stayedOpen) {
    for (const QString& step : steps) {
        QWidget* target = d.focusWidget() ? d.focusWidget() : &d;
        if (step.startsWith("click:")) {
            auto* control = d.findChild<QWidget*>(step.mid(6));
            QVERIFY2(control && control->isVisible(), qPrintable(step));
            QTest::mouseClick(control, Qt::LeftButton);
        } else if (step.startsWith("Alt+")) {
            // Letters of other layouts carry their own text, so send them as is.
            const QChar letter = step.at(4);
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(letter.unicode()), QString(letter),
                                Qt::AltModifier);
        } else if (step.size() == 1) {
            QTest::keyClick(target, Qt::Key(step.at(0).unicode()));
        } else {
            static const QHash<QString, Qt::Key> keys = {
                {"Tab", Qt::Key_Tab},     {"Backtab", Qt::Key_Backtab}, {"Enter", Qt::Key_Return},
                {"Space", Qt::Key_Space}, {"Esc", Qt::Key_Escape},      {"Left", Qt::Key_Left},
                {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up},           {"Down", Qt::Key_Down}};
            QVERIFY2(keys.contains(step), qPrintable(step));
            const auto mods = step == "Backtab" ? Qt::ShiftModifier : Qt::NoModifier;
            QTest::keyClick(target, keys.value(step), mods);
        }
        if (!d.isVisible()) break;
    }
    stayedOpen = d.isVisible();
    if (stayedOpen) d.close();  // as the window system would
}

void TfrmMsgInputTest::keysAndClicks() {
    QFETCH(int, flags);
    QFETCH(QStringList, steps);
    QFETCH(int, result);
    QFETCH(bool, staysOpen);
    bool stayedOpen = false;
    bool ran = false;
    MsgTestHook::queueAction([&](TfrmMsg& d) {
        ran = true;
        run(d, steps, stayedOpen);
    });
    const int created = MsgTestHook::dialogsCreated();
    QCOMPARE(MsgBox(QStringLiteral("Message"), QStringLiteral("Caption"), flags), result);
    QVERIFY(ran);
    QCOMPARE(stayedOpen, staysOpen);
    QCOMPARE(MsgTestHook::dialogsCreated(), created + 1);
    QCOMPARE(MsgTestHook::dialogsDestroyed(), MsgTestHook::dialogsCreated());
}

void TfrmMsgInputTest::closePictureFollowsThePointer() {
    MsgTestHook::queueAction([](TfrmMsg& d) {
        QCOMPARE(d.btClose->Picture(), d.img_Close->Picture());
        QTest::mouseMove(&d, QPoint(100, 100));
        QTest::mouseMove(d.btClose, QPoint(10, 10));
        QTRY_COMPARE(d.btClose->Picture(), d.img_Close_L->Picture());
        QTest::mouseMove(&d, QPoint(100, 100));
        QTRY_COMPARE(d.btClose->Picture(), d.img_Close->Picture());
        d.close();
    });
    MsgBox(QStringLiteral("Hover"), QStringLiteral("Caption"), MB_OK);
    QCOMPARE(MsgTestHook::pendingAnswers(), 0);
}

void TfrmMsgInputTest::pressOnTheSurfaceChangesNothing() {
    MsgTestHook::queueAction([](TfrmMsg& d) {
        QTest::mousePress(&d, Qt::LeftButton, {}, QPoint(100, 10));  // the title band
        QTest::mouseRelease(&d, Qt::LeftButton, {}, QPoint(100, 10));
        QVERIFY(d.isVisible());
        QCOMPARE(d.lblResult->text(), QStringLiteral("0"));
        QTest::mouseClick(d.btOk, Qt::LeftButton);
    });
    QCOMPARE(MsgBox(QStringLiteral("Drag"), QStringLiteral("Caption"), MB_OK), IDOK);
}

// Arrows and Tab move the selection that Enter presses; the selected button
// carries the style's focus frame, so it looks different from itself when
// not selected.
void TfrmMsgInputTest::selectedButtonShowsTheFocusFrame() {
    auto check = [](TfrmMsg& d) {
        QVERIFY(QTest::qWaitForWindowActive(&d));
        const QImage okSelected = d.btOk->grab().toImage();
        const QImage cancelPlain = d.btCancel->grab().toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(d.SelButton, 2);
        const QImage okPlain = d.btOk->grab().toImage();
        const QImage cancelSelected = d.btCancel->grab().toImage();
        QVERIFY(okSelected != okPlain);
        QVERIFY(cancelSelected != cancelPlain);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(d.SelButton, 1);
        QCOMPARE(d.btOk->grab().toImage(), okSelected);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    MsgTestHook::queueAction([&check](TfrmMsg& d) {
        check(d);
        if (d.isVisible()) d.close();  // a failed check must not hang the test
    });
    QCOMPARE(MsgBox(QStringLiteral("Focus"), QStringLiteral("Caption"), MB_OKCANCEL), IDOK);
}

// A drag with the right button follows the pointer until that button's
// release, and no further.
void TfrmMsgInputTest::rightButtonDragEndsOnItsOwnRelease() {
    auto check = [](TfrmMsg& d) {
        QWindow* window = d.windowHandle();
        auto at = [window](QPoint global) {
            QCoreApplication::processEvents();
            return window->mapFromGlobal(global);
        };
        const QPoint start = d.mapToGlobal(QPoint(100, 10));  // the title band
        const QPoint origin = d.pos();
        QTest::mousePress(window, Qt::RightButton, {}, at(start));
        QTest::mouseMove(window, at(start + QPoint(-40, 25)));
        QTRY_COMPARE(d.pos(), origin + QPoint(-40, 25));
        QTest::mouseRelease(window, Qt::RightButton, {}, at(start + QPoint(-40, 25)));
        QTest::mouseMove(window, at(start + QPoint(60, 60)));
        QTest::qWait(50);
        QCOMPARE(d.pos(), origin + QPoint(-40, 25));
        QTest::mouseClick(d.btOk, Qt::LeftButton);
    };
    MsgTestHook::queueAction([&check](TfrmMsg& d) {
        check(d);
        if (d.isVisible()) d.close();  // a failed check must not hang the test
    });
    QCOMPARE(MsgBox(QStringLiteral("Drag"), QStringLiteral("Caption"), MB_OK), IDOK);
}

// A message too tall for the screen scrolls: Home, End, Page Up and Page Down
// scroll it whichever button is selected, and leave the selection where it
// is; the arrows, Tab, Enter and Escape still work the buttons.
void TfrmMsgInputTest::scrollingTextFollowsTheKeyboard() {
    QStringList lines;
    for (int i = 1; i <= 200; ++i) lines << QStringLiteral("Table %1 differs").arg(i);
    auto check = [](TfrmMsg& d) {
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QVERIFY(d.ScrollsText());
        QScrollBar* bar = d.TextScroll()->verticalScrollBar();
        QVERIFY(bar->maximum() > 2 * bar->pageStep());
        QCOMPARE(bar->value(), 0);
        QCOMPARE(QApplication::focusWidget(), d.btNo);
        struct Step {
            Qt::Key key;
            int value;
        };
        const int page = bar->pageStep();
        const Step steps[] = {{Qt::Key_End, bar->maximum()},
                              {Qt::Key_PageUp, bar->maximum() - page},
                              {Qt::Key_Home, 0},
                              {Qt::Key_PageDown, page},
                              {Qt::Key_PageDown, 2 * page}};
        for (const Step& step : steps) {
            QTest::keyClick(QApplication::focusWidget(), step.key);
            QCOMPARE(bar->value(), step.value);
            QCOMPARE(d.SelButton, 2);
            QCOMPARE(QApplication::focusWidget(), d.btNo);
            QVERIFY(d.isVisible());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(d.SelButton, 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(d.SelButton, 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(d.SelButton, 3);
        QCOMPARE(bar->value(), 2 * page);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    MsgTestHook::queueAction([&check](TfrmMsg& d) {
        check(d);
        if (d.isVisible()) d.close();  // a failed check must not hang the test
    });
    QCOMPARE(MsgBox(QStringLiteral("The databases differ.|") + lines.join(QLatin1Char('\n')),
                    QStringLiteral("Caption"), MB_YESNOCANCEL | MB_DEFBUTTON2),
             IDCANCEL);

    // Escape still closes it.
    MsgTestHook::queueAction([](TfrmMsg& d) {
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (d.isVisible()) d.close();
    });
    QCOMPARE(MsgBox(QStringLiteral("The databases differ.|") + lines.join(QLatin1Char('\n')),
                    QStringLiteral("Caption"), MB_YESNOCANCEL),
             IDCANCEL);
}

QTEST_MAIN(TfrmMsgInputTest)
#include "TfrmMsgInputTest.moc"
