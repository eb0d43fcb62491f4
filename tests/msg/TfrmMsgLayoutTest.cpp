#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

#include "controls/DrawText.h"
#include "controls/FormFonts.h"
#include "msg/MsgConstants.h"
#include "msg/MsgPictures.h"
#include "msg/TfrmMsg.h"

using namespace msg;

namespace {

constexpr int kW = 98;  // btCancel's width: the spacing unit of the button row

// The measuring font: Arial 10 points (12 with right-to-left reading).
int lineHeight(bool rtl = false) {
    return QFontMetrics(controls::FormFont(QStringLiteral("Arial"), rtl ? 12 : 10)).height();
}

int boldWidth(const QString& line, bool rtl = false) {
    return QFontMetrics(controls::FormFont(QStringLiteral("Arial"), rtl ? 12 : 10, true))
        .horizontalAdvance(line);
}

}  // namespace

class TfrmMsgLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { controls::RegisterFormFonts(); }
    void cleanup() { dialog_.reset(); }
    void designValues();
    void contentHeight_data();
    void contentHeight();
    void widthFitting_data();
    void widthFitting();
    void buttonRow_data();
    void buttonRow();
    void icon_data();
    void icon();
    void captionsFollowTheLanguage();
    void initialSelectionAndDefaultButton_data();
    void initialSelectionAndDefaultButton();
    void helpImageSitsBottomLeft();
    void buttonCaptionsOverrideYesNoCancel();
    void splitCaptions_data();
    void splitCaptions();
    void textSplitsAtTheFirstBar();
    void paintsTitleBandFrameAndCloseControl();
    void longMessagesWrapWithinTheScreen_data();
    void longMessagesWrapWithinTheScreen();

private:
    TfrmMsg& shown(int flags, const QString& text, const QString& caption = QStringLiteral("T")) {
        dialog_ = std::make_unique<TfrmMsg>();
        dialog_->Flags = flags;
        dialog_->MsgText = text;
        dialog_->MsgCaption = caption;
        dialog_->show();
        return *dialog_;
    }
    std::unique_ptr<TfrmMsg> dialog_;
};

void TfrmMsgLayoutTest::designValues() {
    TfrmMsg d;
    QCOMPARE(d.objectName(), QStringLiteral("frmMsg"));
    QCOMPARE(d.size(), QSize(430, 197));
    QVERIFY(d.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(qRound(d.windowOpacity() * 255), 240);
    QCOMPARE(d.lblResult->text(), QStringLiteral("0"));
    QVERIFY(d.lblResult->isHidden());
    QCOMPARE(d.btCancel->width(), kW);
    QCOMPARE(d.imgHelp->toolTip(), QStringLiteral("\u062A\u0639\u0644\u064A\u0645\u0627\u062A"));
    QCOMPARE(d.btClose->size(), QSize(40, 26));
}

void TfrmMsgLayoutTest::contentHeight_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("height");
    const int h = lineHeight();
    QTest::newRow("one line, no icon: floor 70") << 0 << "Hello" << qMax(55 + h, 70) + 40;
    QTest::newRow("one line, stop icon: floor 90") << MB_ICONSTOP << "Hello" << 130;
    QTest::newRow("empty text, no icon") << 0 << "" << 110;
    QTest::newRow("empty text, icon") << MB_ICONASTERISK << "" << 130;
    QTest::newRow("five main lines") << 0 << "1\n2\n3\n4\n5" << 55 + 5 * h + 40;
    QTest::newRow("main and three detail lines")
        << MB_ICONSTOP << "main|a\r\nb\rc" << 55 + h + 3 * h + 40;
    QTest::newRow("detail only starts higher") << 0 << "|a\nb\nc\nd" << 40 + 4 * h + 40;
    QTest::newRow("empty detail") << 0 << "1\n2\n3|" << 55 + 3 * h + 40;
    QTest::newRow("second bar belongs to the detail") << 0 << "m|a|b" << 55 + h + h + 40;
    QTest::newRow("rtl reading measures larger")
        << MB_RTLREADING << "1\n2\n3\n4" << 55 + 4 * lineHeight(true) + 40;
}

void TfrmMsgLayoutTest::contentHeight() {
    QFETCH(int, flags);
    QFETCH(QString, text);
    QFETCH(int, height);
    const TfrmMsg& d = shown(flags, text);
    QCOMPARE(d.height(), height);
}

void TfrmMsgLayoutTest::widthFitting_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    const QString longLine = QStringLiteral(
        "This line is far too long to fit in the dialog as designed, so it widens it");
    QTest::newRow("short stays at design width") << 0 << "Short" << 430;
    QTest::newRow("long main line") << 0 << longLine << boldWidth(longLine) + 120;
    QTest::newRow("long detail line") << 0 << "x|" + longLine << boldWidth(longLine) + 120;
    QTest::newRow("longest of several lines")
        << 0 << "a\n" + longLine + "\n" + longLine.left(60) << boldWidth(longLine) + 120;
    QTest::newRow("rtl reading fits with 12 points")
        << MB_RTLREADING << longLine << boldWidth(longLine, true) + 120;
}

void TfrmMsgLayoutTest::widthFitting() {
    QFETCH(int, flags);
    QFETCH(QString, text);
    QFETCH(int, width);
    QCOMPARE(shown(flags, text).width(), width);
}

void TfrmMsgLayoutTest::buttonRow_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("startWidth");   // the form's width before showing
    QTest::addColumn<QStringList>("row");  // visible buttons from left to right
    QTest::addColumn<int>("width");

    struct Set {
        const char* name;
        int flags;
        QStringList order;
    };
    const Set sets[] = {
        {"Ok", MB_OK, {"btOk"}},
        {"OkCancel", MB_OKCANCEL, {"btOk", "btCancel"}},
        {"AbortRetryIgnore", MB_ABORTRETRYIGNORE, {"btAbort", "btRetry", "btIgnore"}},
        {"YesNoCancel", MB_YESNOCANCEL, {"btYes", "btNo", "btCancel"}},
        {"YesNo", MB_YESNO, {"btYes", "btNo"}},
        {"RetryCancel", MB_RETRYCANCEL, {"btRetry", "btCancel"}},
    };
    for (const Set& set : sets) {
        QStringList reversed(set.order.rbegin(), set.order.rend());
        QTest::addRow("%s", set.name) << set.flags << 430 << set.order << 430;
        QTest::addRow("%s right", set.name) << (set.flags | MB_RIGHT) << 430 << reversed << 430;
    }
    // Only the low bits choose: 6 has the Yes/No and the Abort/Retry/Ignore bits.
    QTest::newRow("6 is Yes/No") << 6 << 430 << QStringList{"btYes", "btNo"} << 430;
    QTest::newRow("7 is Retry/Cancel") << 7 << 430 << QStringList{"btRetry", "btCancel"} << 430;
    // The row widens a narrow form to T + 20 n.
    QTest::newRow("narrow Yes/No/Cancel widens")
        << int(MB_YESNOCANCEL) << 300 << QStringList{"btYes", "btNo", "btCancel"} << 3 * kW + 70;
    QTest::newRow("narrow Ok does not") << int(MB_OK) << 300 << QStringList{"btOk"} << 300;
}

void TfrmMsgLayoutTest::buttonRow() {
    QFETCH(int, flags);
    QFETCH(int, startWidth);
    QFETCH(QStringList, row);
    QFETCH(int, width);
    dialog_ = std::make_unique<TfrmMsg>();
    dialog_->setFixedSize(startWidth, TfrmMsg::kDesignHeight);
    dialog_->Flags = flags;
    dialog_->MsgText = QStringLiteral("Question?");
    dialog_->show();
    TfrmMsg& d = *dialog_;
    QCOMPARE(d.width(), width);

    const int n = int(row.size());
    const int T = n * kW + 5 * (n - 1);
    const int C = d.height() - 40;
    int left = (width - T) / 2;
    for (const QString& name : row) {
        auto* button = d.findChild<QPushButton*>(name);
        QVERIFY2(button->isVisible(), qPrintable(name));
        QCOMPARE(button->pos(), QPoint(left, C + 5));
        left += kW + 5;
    }
    int visible = 0;
    for (QPushButton* button : d.findChildren<QPushButton*>()) visible += button->isVisible();
    QCOMPARE(visible, n);
    QCOMPARE(d.ButtonCount, n);
}

void TfrmMsgLayoutTest::icon_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("picture");  // the hidden image whose picture is shown
    QTest::newRow("none") << 0 << "";
    QTest::newRow("stop") << MB_ICONHAND << "imgStop";
    QTest::newRow("question") << MB_ICONQUESTION << "imgAsc";
    QTest::newRow("warning") << MB_ICONEXCLAMATION << "imgWarning";
    QTest::newRow("information") << MB_ICONASTERISK << "imgInfo";
    QTest::newRow("0x40 wins over the rest") << 0x70 << "imgInfo";
    QTest::newRow("0x50 is information") << 0x50 << "imgInfo";
}

void TfrmMsgLayoutTest::icon() {
    QFETCH(int, flags);
    QFETCH(QString, picture);
    const TfrmMsg& d = shown(flags, QStringLiteral("Text"));
    if (picture.isEmpty()) {
        QVERIFY(d.imgIcon->isHidden());
        return;
    }
    QVERIFY(d.imgIcon->isVisible());
    QCOMPARE(d.imgIcon->pos(), QPoint(8, 35));
    QCOMPARE(d.imgIcon->Picture(), d.findChild<TImage*>(picture)->Picture());
    QCOMPARE(d.imgIcon->Picture().size(), QSize(32, 32));
}

void TfrmMsgLayoutTest::captionsFollowTheLanguage() {
    const TfrmMsg& english = shown(MB_ABORTRETRYIGNORE, QStringLiteral("x"));
    QCOMPARE(english.btAbort->text(), QStringLiteral("&Abort"));
    QCOMPARE(english.btOk->text(), QStringLiteral("Ok"));
    QCOMPARE(english.btHelp->text(), QStringLiteral("&Help"));
    const TfrmMsg& arabic = shown(MB_ABORTRETRYIGNORE | MB_RIGHT, QStringLiteral("x"));
    QCOMPARE(arabic.btAbort->text(), QStringLiteral("\u0627\u0646&\u0633\u062D\u0627\u0628"));
    QCOMPARE(arabic.btIgnore->text(), QStringLiteral("\u062A&\u062E\u0637\u0651\u064A"));
    QCOMPARE(arabic.btCancel->text(),
             QStringLiteral("\u0625\u0644\u063A\u0627\u0621 \u0627\u0644\u0623\u0645\u0631"));
    QCOMPARE(arabic.btNo->text(), QStringLiteral("&\u0644\u0627"));
}

void TfrmMsgLayoutTest::initialSelectionAndDefaultButton_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("defaultButton");
    QTest::newRow("first") << int(MB_YESNOCANCEL) << 1 << "";
    QTest::newRow("second") << (MB_YESNOCANCEL | MB_DEFBUTTON2) << 2 << "btNo";
    QTest::newRow("third") << (MB_YESNOCANCEL | MB_DEFBUTTON3) << 3 << "btCancel";
    QTest::newRow("fourth") << (MB_YESNOCANCEL | MB_DEFBUTTON4) << 4 << "btCancel";
    QTest::newRow("other sets have no default") << (MB_OKCANCEL | MB_DEFBUTTON2) << 2 << "";
}

void TfrmMsgLayoutTest::initialSelectionAndDefaultButton() {
    QFETCH(int, flags);
    QFETCH(int, selected);
    QFETCH(QString, defaultButton);
    const TfrmMsg& d = shown(flags, QStringLiteral("x"));
    QCOMPARE(d.SelButton, selected);
    for (QPushButton* button : d.findChildren<QPushButton*>()) {
        QCOMPARE(button->isDefault(), button->objectName() == defaultButton);
    }
}

void TfrmMsgLayoutTest::helpImageSitsBottomLeft() {
    const TfrmMsg& without = shown(MB_OKCANCEL, QStringLiteral("x"));
    QVERIFY(without.imgHelp->isHidden());
    QCOMPARE(without.ButtonCount, 2);
    const TfrmMsg& d = shown(MB_OKCANCEL | MB_HELP, QStringLiteral("x"));
    QVERIFY(d.imgHelp->isVisible());
    QCOMPARE(d.imgHelp->geometry(), QRect(5, d.height() - 40 + 5, 16, 16));
    QCOMPARE(d.btHelp->x(), 5);
    QVERIFY(d.btHelp->isHidden());
    QCOMPARE(d.ButtonCount, 3);
}

void TfrmMsgLayoutTest::buttonCaptionsOverrideYesNoCancel() {
    dialog_ = std::make_unique<TfrmMsg>();
    dialog_->Flags = MB_YESNOCANCEL | MB_RIGHT;
    dialog_->ButtonCaptions = QStringLiteral(" Save ,, Back");
    dialog_->show();
    QCOMPARE(dialog_->btYes->text(), QStringLiteral("Save"));
    QCOMPARE(dialog_->btNo->text(), QString());
    QCOMPARE(dialog_->btCancel->text(), QStringLiteral("Back"));
}

void TfrmMsgLayoutTest::splitCaptions_data() {
    QTest::addColumn<QString>("captions");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("three") << "A,B,C" << QStringList{"A", "B", "C"};
    QTest::newRow("spaces round commas") << "  A , B  ,C " << QStringList{"A", "B", "C"};
    QTest::newRow("two commas give an empty item") << "A,,C" << QStringList{"A", "", "C"};
    QTest::newRow("trailing comma adds nothing") << "A,B," << QStringList{"A", "B"};
    QTest::newRow("leading comma") << ",B" << QStringList{"", "B"};
    QTest::newRow("control characters trimmed") << "\tA\r\n,B" << QStringList{"A", "B"};
}

void TfrmMsgLayoutTest::splitCaptions() {
    QFETCH(QString, captions);
    QFETCH(QStringList, items);
    QStringList list{QStringLiteral("kept")};
    TfrmMsg::SplitCaptions(captions, list);
    QCOMPARE(list, QStringList{QStringLiteral("kept")} + items);
}

void TfrmMsgLayoutTest::textSplitsAtTheFirstBar() {
    shown(0, QStringLiteral("Faild to Login.|first|second"));
    QCOMPARE(MainText, QStringLiteral("Faild to Login."));
    QCOMPARE(DetailText, QStringLiteral("first|second"));
    shown(0, QStringLiteral("no detail"));
    QCOMPARE(MainText, QStringLiteral("no detail"));
    QCOMPARE(DetailText, QString());
}

void TfrmMsgLayoutTest::paintsTitleBandFrameAndCloseControl() {
    TfrmMsg& d = shown(MB_OK, QString(), QString());
    QImage image(d.size(), QImage::Format_RGB32);
    d.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QColor band(0x7C, 0x92, 0xBE), gray(0x80, 0x80, 0x80), silver(0xC0, 0xC0, 0xC0);
    QCOMPARE(image.pixelColor(100, 10), band);
    QCOMPARE(image.pixelColor(100, 27), gray);  // the band's outline
    QCOMPARE(image.pixelColor(100, 28), QColor(Qt::white));
    QCOMPARE(image.pixelColor(0, 60), silver);  // the frame round the window
    QCOMPARE(image.pixelColor(d.width() - 1, 60), silver);
    QCOMPARE(image.pixelColor(100, d.height() - 1), silver);
    QCOMPARE(image.pixelColor(0, 0), silver);
    QCOMPARE(d.btClose->pos(), QPoint(d.width() - 40 - 5, 1));
    QCOMPARE(d.windowTitle(), QString());

    // A coloured dialog keeps its colour under the band.
    dialog_ = std::make_unique<TfrmMsg>();
    dialog_->BackColor = 0x00FFEEDD;
    dialog_->MsgCaption = QStringLiteral("Caption");
    dialog_->show();
    dialog_->render(&image);
    QCOMPARE(image.pixelColor(100, 60), QColor(0xDD, 0xEE, 0xFF));
    QCOMPARE(dialog_->windowTitle(), QStringLiteral("Caption"));
}

// A message wider than the screen allows keeps the form on the screen: the
// form grows to the screen's available width (less the margin), the text
// wraps, also inside a word too long for a line, and the form grows down.
void TfrmMsgLayoutTest::longMessagesWrapWithinTheScreen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("placedAt");  // where the service put the form
    const QString path = QStringLiteral(
        "C:\\Users\\someone\\Documents\\Databases\\Archive\\2026\\Quarterly\\"
        "Northwind_Traders_encrypted_with_a_password_copy_of_the_original_file_kept_for_"
        "the_auditors_of_the_year.mdb");
    QString words;
    for (int i = 0; i < 40; ++i) words += QStringLiteral("word%1 ").arg(i);
    QTest::newRow("long error in the main line")
        << QStringLiteral("The database is encrypted and cannot be read: ") + words << QPoint();
    QTest::newRow("long server error in the detail")
        << QStringLiteral("Faild to Login.|") + words + path << QPoint();
    QTest::newRow("a path longer than the screen, placed near the corner")
        << QStringLiteral("Not a valid password.|") + path + path << QPoint(700, 500);
}

void TfrmMsgLayoutTest::longMessagesWrapWithinTheScreen() {
    QFETCH(QString, text);
    QFETCH(QPoint, placedAt);
    dialog_ = std::make_unique<TfrmMsg>();
    TfrmMsg& d = *dialog_;
    d.Flags = MB_ICONSTOP;
    d.MsgText = text;
    d.MsgCaption = QStringLiteral("Connection Error");
    if (placedAt.isNull())
        d.CentreOnShow = true;
    else
        d.move(placedAt);
    d.show();

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(d.WrapsText());
    QCOMPARE(d.width(), area.width() - 2 * TfrmMsg::kScreenMargin);
    QVERIFY2(
        area.contains(d.geometry()),
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(d.x()).arg(d.y()).arg(d.width()).arg(d.height())));
    // The text as painted (in the caption's font): no line passes the right
    // edge of its rectangle, and the last line ends above the buttons.
    QFont paintFont = controls::FormFont(QStringLiteral("Tahoma"), 11);
    const unsigned wrap = controls::DT_CALCRECT | controls::DT_WORDBREAK | controls::DT_EDITCONTROL;
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    const QString main = bar < 0 ? text : text.left(bar);
    const QString detail = bar < 0 ? QString() : text.mid(bar + 1);
    controls::TRect mainRect{55, 38, d.width() - 20, d.height()};
    const int mainHeight = controls::DrawText(nullptr, paintFont, main, mainRect, wrap);
    QVERIFY(mainRect.Right <= d.width() - 20);
    int bottom = 38 + mainHeight + 15;
    if (!detail.isEmpty()) {
        controls::TRect detailRect{70, bottom + 10, d.width() - 20, d.height()};
        bottom += controls::DrawText(nullptr, paintFont, detail, detailRect, wrap);
        QVERIFY(detailRect.Right <= d.width() - 20);
        QVERIFY(detailRect.Bottom > detailRect.Top + QFontMetrics(paintFont).height());
    } else {
        QVERIFY(mainRect.Bottom > mainRect.Top + QFontMetrics(paintFont).height());
    }
    QVERIFY(d.btOk->isVisible());
    QVERIFY2(d.btOk->y() >= bottom,
             qPrintable(QStringLiteral("%1 < %2").arg(d.btOk->y()).arg(bottom)));
    QCOMPARE(d.height(), d.btOk->y() - 5 + 40);
}

QTEST_MAIN(TfrmMsgLayoutTest)
#include "TfrmMsgLayoutTest.moc"
