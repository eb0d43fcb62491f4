#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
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

// The font the message is painted and measured in: the caption's, Tahoma
// 11 points, when there is a caption; else Arial 10 points (12 with
// right-to-left reading).
QFont paintFont(bool caption = true, bool rtl = false) {
    if (caption) return controls::FormFont(QStringLiteral("Tahoma"), 11);
    return controls::FormFont(QStringLiteral("Arial"), rtl ? 12 : 10);
}

int lineHeight(bool caption = true, bool rtl = false) {
    return QFontMetrics(paintFont(caption, rtl)).height();
}

int paintWidth(const QString& line, bool caption = true, bool rtl = false) {
    return QFontMetrics(paintFont(caption, rtl)).horizontalAdvance(line);
}

QImage rendered(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_RGB32);
    widget.render(&image);
    return image;
}

// The smallest rectangle holding every pixel in which two pictures differ.
QRect differences(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (rowA[x] != rowB[x]) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The ink of one character drawn alone in a font.
QRect inkOf(QChar c, const QFont& font) {
    const QFontMetrics fm(font);
    QImage image(4 * fm.height(), 2 * fm.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(fm.height(), fm.ascent(), QString(c));
    painter.end();
    QImage white(image.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    return differences(image, white);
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
    void lastCharacterIsPaintedInside_data();
    void lastCharacterIsPaintedInside();
    void tallMessagesScrollWithinTheScreen();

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
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("height");
    const QString T = QStringLiteral("T");
    const int h = lineHeight();
    QTest::newRow("one line, no icon: floor 70") << 0 << "Hello" << T << qMax(55 + h, 70) + 40;
    QTest::newRow("one line, stop icon: floor 90") << MB_ICONSTOP << "Hello" << T << 130;
    QTest::newRow("empty text, no icon") << 0 << "" << T << 110;
    QTest::newRow("empty text, icon") << MB_ICONASTERISK << "" << T << 130;
    QTest::newRow("five main lines") << 0 << "1\n2\n3\n4\n5" << T << 55 + 5 * h + 40;
    QTest::newRow("main and three detail lines")
        << MB_ICONSTOP << "main|a\r\nb\rc" << T << 55 + h + 3 * h + 40;
    QTest::newRow("detail only starts higher") << 0 << "|a\nb\nc\nd" << T << 40 + 4 * h + 40;
    QTest::newRow("empty detail") << 0 << "1\n2\n3|" << T << 55 + 3 * h + 40;
    QTest::newRow("second bar belongs to the detail") << 0 << "m|a|b" << T << 55 + h + h + 40;
    // Lines are as high as the font that paints them.
    QTest::newRow("without a caption, in Arial") << 0 << "1\n2\n3\n4"
                                                 << "" << 55 + 4 * lineHeight(false) + 40;
    QTest::newRow("rtl reading without a caption measures larger")
        << MB_RTLREADING << "1\n2\n3\n4"
        << "" << 55 + 4 * lineHeight(false, true) + 40;
    QTest::newRow("rtl reading with a caption, in Tahoma")
        << MB_RTLREADING << "1\n2\n3\n4" << T << 55 + 4 * h + 40;
}

void TfrmMsgLayoutTest::contentHeight() {
    QFETCH(int, flags);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(int, height);
    const TfrmMsg& d = shown(flags, text, caption);
    QCOMPARE(d.height(), height);
}

void TfrmMsgLayoutTest::widthFitting_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("width");
    const QString T = QStringLiteral("T");
    const QString longLine = QStringLiteral(
        "This line is far too long to fit in the dialog as designed, so it widens it");
    // Lines are measured in the font that paints them.
    QTest::newRow("short stays at design width") << 0 << "Short" << T << 430;
    QTest::newRow("long main line") << 0 << longLine << T << paintWidth(longLine) + 120;
    QTest::newRow("long detail line") << 0 << "x|" + longLine << T << paintWidth(longLine) + 120;
    QTest::newRow("longest of several lines")
        << 0 << "a\n" + longLine + "\n" + longLine.left(60) << T << paintWidth(longLine) + 120;
    QTest::newRow("without a caption, in Arial")
        << 0 << longLine << "" << paintWidth(longLine, false) + 120;
    QTest::newRow("rtl reading without a caption fits with 12 points")
        << MB_RTLREADING << longLine << "" << paintWidth(longLine, false, true) + 120;
}

void TfrmMsgLayoutTest::widthFitting() {
    QFETCH(int, flags);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(int, width);
    QCOMPARE(shown(flags, text, caption).width(), width);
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

// Messages of every length from 40 to 400 characters, in the real fonts:
// the last character is painted whole, inside the dialog (left of its
// frame, above its buttons) and on the screen. Blanking the last character
// of the text as laid out shows which pixels it painted.
void TfrmMsgLayoutTest::lastCharacterIsPaintedInside_data() {
    QTest::addColumn<QString>("main");     // before the message of n characters
    QTest::addColumn<QString>("caption");  // empty: painted in Arial, else Tahoma
    QTest::newRow("the main text") << ""
                                   << "Connection Error";
    QTest::newRow("the detail line") << "Not a valid password.|"
                                     << "Skemvar";
    QTest::newRow("the main text without a caption") << ""
                                                     << "";
}

void TfrmMsgLayoutTest::lastCharacterIsPaintedInside() {
    QFETCH(QString, main);
    QFETCH(QString, caption);
    const QString words = QStringLiteral(
        "Login failed for user 'sa'. (SQL Server '127.0.0.1,14331') "
        "/home/someone/Documents/Databases/customers-2019.mdb ");
    QString source;
    while (source.size() < 400) source += words;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const bool inDetail = !main.isEmpty();
    const QFont font = paintFont(!caption.isEmpty());
    for (int n = 40; n <= 400; ++n) {
        QString message = source.left(n);
        if (message.back() == QLatin1Char(' ')) message.back() = QLatin1Char('W');
        const QString where = QStringLiteral("%1 characters: ...%2").arg(n).arg(message.right(12));
        dialog_ = std::make_unique<TfrmMsg>();
        TfrmMsg& d = *dialog_;
        d.Flags = MB_ICONSTOP;
        d.MsgText = main + message;
        d.MsgCaption = caption;
        d.CentreOnShow = true;
        d.show();
        const QImage painted = rendered(d);
        QString& part = inDetail ? DetailText : MainText;
        const QChar last = part.back();
        part.back() = QLatin1Char(' ');
        const QRect ink = differences(painted, rendered(d));
        part.back() = last;

        QVERIFY2(!ink.isEmpty(), qPrintable(where + QStringLiteral(": not painted")));
        const QRect inside(1, 28, d.width() - 2, d.btOk->y() - 28);
        QVERIFY2(inside.contains(ink), qPrintable(where));
        // (Anti-aliasing at a fraction of a pixel may narrow it by one.)
        QVERIFY2(ink.width() + 1 >= inkOf(last, font).width(),
                 qPrintable(where + QStringLiteral(": cut")));
        QVERIFY2(area.contains(QRect(d.mapToGlobal(ink.topLeft()), ink.size())),
                 qPrintable(where + QStringLiteral(": off the screen")));
    }
}

// A message taller than the screen keeps the form on the screen, Ok
// included: the text scrolls between the title band and the buttons, and
// its last line can be scrolled into sight.
void TfrmMsgLayoutTest::tallMessagesScrollWithinTheScreen() {
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("Table %1: the field ShipAddress is missing").arg(i);
    dialog_ = std::make_unique<TfrmMsg>();
    TfrmMsg& d = *dialog_;
    d.Flags = MB_ICONEXCLAMATION;
    d.MsgText = QStringLiteral("The databases differ.|") + lines.join(QLatin1Char('\n'));
    d.MsgCaption = QStringLiteral("Skemvar");
    d.CentreOnShow = true;
    d.show();

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(area.contains(d.geometry()));
    QCOMPARE(d.height(), area.height() - 2 * TfrmMsg::kScreenMargin);
    QVERIFY(d.ScrollsText());
    QVERIFY(d.btOk->isVisible());
    QVERIFY(d.rect().contains(d.btOk->geometry()));
    QCOMPARE(d.btOk->y(), d.height() - 40 + 5);
    QScrollArea* scroll = d.TextScroll();
    QVERIFY(scroll->isVisible());
    QVERIFY(scroll->geometry().bottom() < d.btOk->y());
    QVERIFY(scroll->geometry().top() >= 28);  // below the title band
    QScrollBar* bar = scroll->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);

    // Scrolled to the end, the last line's last character is painted in
    // the visible part of the text.
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    const QImage painted = rendered(d);
    DetailText.back() = QLatin1Char(' ');
    scroll->widget()->repaint();
    const QRect ink = differences(painted, rendered(d));
    QVERIFY(!ink.isEmpty());
    const QRect visible(scroll->viewport()->mapTo(&d, QPoint(0, 0)), scroll->viewport()->size());
    QVERIFY2(visible.contains(ink), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                   .arg(ink.x())
                                                   .arg(ink.y())
                                                   .arg(ink.width())
                                                   .arg(ink.height())));

    // Ok answers as ever.
    QTest::keyClick(d.btOk, Qt::Key_Return);
    QCOMPARE(d.lblResult->text(), QStringLiteral("1"));
}

QTEST_MAIN(TfrmMsgLayoutTest)
#include "TfrmMsgLayoutTest.moc"
