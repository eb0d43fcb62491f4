#include "msg/TfrmMsg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "controls/FormFonts.h"
#include "controls/WindowDrag.h"
#include "msg/MsgConstants.h"
#include "msg/MsgPictures.h"
#include "msg/MsgTextCanvas.h"

namespace msg {

TfrmMsg* frmMsg = nullptr;
QString MainText;
QString DetailText;

namespace {

using controls::DT_CALCRECT;
using controls::DT_RIGHT;
using controls::DT_RTLREADING;
using controls::TRect;

constexpr int kButtonFontPixels = 14;
constexpr int kMeasurePoints = 10;
constexpr int kMeasurePointsRtl = 12;
constexpr int kCaptionPoints = 11;
constexpr int kTitleBandHeight = 28;
constexpr controls::TColor kTitleBandColor = 0xBE927C;
constexpr int kCaptionLeft = 10, kCaptionTop = 3, kCaptionRightGap = 31, kCaptionBottom = 20;
constexpr int kIconLeft = 8, kIconTop = 35;
constexpr int kWidthMargin = 120;  // a line keeps this much of the form's width free
constexpr int kTextRightGap = 20;
constexpr int kTextStart = 20, kMainOffset = 18, kMainLeft = 55, kMainGap = 15;
constexpr int kDetailOffset = 10, kDetailLeft = 70, kContentGap = 20;
constexpr int kFloorWithIcon = 90, kFloorWithoutIcon = 70;
constexpr int kButtonGap = 5, kButtonRowPad = 20, kButtonTopGap = 5, kBottomGap = 40;
constexpr int kHelpLeft = 5;
constexpr int kCloseRightGap = 5, kCloseTop = 1;
constexpr int kUnboundedBottom = 1 << 24;

// Keyboard codes.
constexpr int VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32;
constexpr int VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40;

struct CaptionPair {
    const char* name;
    const char* english;
    const char16_t* arabic;
};

const CaptionPair kCaptions[] = {
    {"btOk", "Ok", u"\u0645\u0648\u0627\u0641\u0642"},
    {"btCancel", "Cancel", u"\u0625\u0644\u063A\u0627\u0621 \u0627\u0644\u0623\u0645\u0631"},
    {"btAbort", "&Abort", u"\u0627\u0646&\u0633\u062D\u0627\u0628"},
    {"btRetry", "&Retry", u"\u0625&\u0639\u0627\u062F\u0629"},
    {"btIgnore", "&Ignore", u"\u062A&\u062E\u0637\u0651\u064A"},
    {"btYes", "&Yes", u"&\u0646\u0639\u0645"},
    {"btNo", "&No", u"&\u0644\u0627"},
    {"btHelp", "&Help", u"&\u062A\u0639\u0644\u064A\u0645\u0627\u062A"},
};

const char16_t* const kHelpHint = u"\u062A\u0639\u0644\u064A\u0645\u0627\u062A";

// The letters of the standard Arabic keyboard layout and the key that bears
// each of them, so that the Alt shortcuts work whichever layout is active.
struct ArabicKey {
    char16_t letter;
    char key;
};
constexpr ArabicKey kArabicKeys[] = {
    {u'\u0636', 'Q'}, {u'\u0635', 'W'}, {u'\u062B', 'E'}, {u'\u0642', 'R'}, {u'\u0641', 'T'},
    {u'\u063A', 'Y'}, {u'\u0639', 'U'}, {u'\u0647', 'I'}, {u'\u062E', 'O'}, {u'\u062D', 'P'},
    {u'\u0634', 'A'}, {u'\u0633', 'S'}, {u'\u064A', 'D'}, {u'\u0628', 'F'}, {u'\u0644', 'G'},
    {u'\u0627', 'H'}, {u'\u062A', 'J'}, {u'\u0646', 'K'}, {u'\u0645', 'L'}, {u'\u0626', 'Z'},
    {u'\u0621', 'X'}, {u'\u0624', 'C'}, {u'\u0631', 'V'}, {u'\u0649', 'N'}, {u'\u0629', 'M'},
};

}  // namespace

TfrmMsg::TfrmMsg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    controls::RegisterFormFonts();
    setObjectName(QStringLiteral("frmMsg"));
    drag_ = new controls::WindowDrag(this);
    setFixedSize(kDesignWidth, kDesignHeight);
    setWindowOpacity(kAlpha / 255.0);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, controls::ToQColor(controls::clWhite));
    setPalette(pal);
    setFont(controls::FormFontPixels(QStringLiteral("Tahoma"), kButtonFontPixels));

    imgInfo = makeImage("imgInfo", 53, 53, MsgPictures::Information());
    imgAsc = makeImage("imgAsc", 52, 52, MsgPictures::Question());
    imgStop = makeImage("imgStop", 53, 52, MsgPictures::Stop());
    imgWarning = makeImage("imgWarning", 53, 52, MsgPictures::Warning());
    for (TImage* hidden : {imgInfo, imgAsc, imgStop, imgWarning}) hidden->hide();
    imgIcon = makeImage("imgIcon", 53, 53, QImage());

    textScroll_ = new QScrollArea(this);
    textScroll_->setObjectName(QStringLiteral("textScroll"));
    textScroll_->setFrameShape(QFrame::NoFrame);
    textScroll_->setFocusPolicy(Qt::NoFocus);
    textScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textScroll_->viewport()->setAutoFillBackground(false);
    textScroll_->setWidget(new MsgTextCanvas([this](QPainter& p) { paintScrolledText(p); }));
    // The form's own background shows through, under the icon.
    textScroll_->widget()->setAutoFillBackground(false);
    textScroll_->stackUnder(imgIcon);
    textScroll_->hide();

    lblResult = new QLabel(QStringLiteral("0"), this);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    lblResult->hide();

    imgHelp = makeImage("imgHelp", 16, 16, MsgPictures::HelpBubble());
    imgHelp->setCenter(false);
    imgHelp->setAutoSize(true);
    imgHelp->move(kHelpLeft, imgHelp->y());
    imgHelp->setCursor(Qt::PointingHandCursor);
    imgHelp->setToolTip(QString::fromUtf16(kHelpHint));
    imgHelp->hide();
    connect(imgHelp, &TImage::clicked, this, &TfrmMsg::btClick);

    btClose = makeImage("btClose", 40, 26, MsgPictures::Close());
    btClose->setCenter(false);
    connect(btClose, &TImage::clicked, this, &TfrmMsg::btClick);
    connect(btClose, &TImage::mouseEntered, this, &TfrmMsg::btCloseMouseEnter);
    connect(btClose, &TImage::mouseLeft, this, &TfrmMsg::btCloseMouseLeave);
    img_Close = makeImage("img_Close", 43, 33, MsgPictures::Close());
    img_Close_L = makeImage("img_Close_L", 43, 32, MsgPictures::CloseHighlighted());
    img_Close->hide();
    img_Close_L->hide();

    // Tab order follows creation order.
    btHelp = makeButton("btHelp", 98, 32);
    btYes = makeButton("btYes", 98, 32);
    btOk = makeButton("btOk", 98, 33);
    btNo = makeButton("btNo", 98, 33);
    btCancel = makeButton("btCancel", 98, 33);
    btAbort = makeButton("btAbort", 98, 32);
    btRetry = makeButton("btRetry", 98, 32);
    btIgnore = makeButton("btIgnore", 99, 33);
}

TfrmMsg::~TfrmMsg() {
    if (frmMsg == this) frmMsg = nullptr;
}

QPushButton* TfrmMsg::makeButton(const char* name, int width, int height) {
    auto* button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->resize(width, height);
    button->setAutoDefault(false);
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, [this, button] { btClick(button); });
    return button;
}

TImage* TfrmMsg::makeImage(const char* name, int width, int height, const QImage& picture) {
    auto* image = new TImage(this);
    image->setObjectName(QString::fromLatin1(name));
    image->resize(width, height);
    image->setCenter(true);
    image->setPicture(picture);
    return image;
}

void TfrmMsg::setFormWidth(int width) {
    setFixedSize(width, height());
}

void TfrmMsg::setFormHeight(int height) {
    setFixedSize(width(), height);
}

// ---- preparation -------------------------------------------------------------

void TfrmMsg::FormShow() {
    imgIcon->move(kIconLeft, kIconTop);

    ResultCode = 0;
    if (BackColor != 0) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, controls::ToQColor(BackColor));
        setPalette(pal);
    }

    const qsizetype bar = MsgText.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        MainText = MsgText.left(bar);
        DetailText = MsgText.mid(bar + 1);
    } else {
        MainText = MsgText;
        DetailText.clear();
    }

    imgIcon->show();
    if ((Flags & MB_ICONASTERISK) == MB_ICONASTERISK) {
        imgIcon->setPicture(imgInfo->Picture());
    } else if ((Flags & MB_ICONEXCLAMATION) == MB_ICONEXCLAMATION) {
        imgIcon->setPicture(imgWarning->Picture());
    } else if ((Flags & MB_ICONQUESTION) == MB_ICONQUESTION) {
        imgIcon->setPicture(imgAsc->Picture());
    } else if ((Flags & MB_ICONHAND) == MB_ICONHAND) {
        imgIcon->setPicture(imgStop->Picture());
    } else {
        imgIcon->hide();
    }

    for (QWidget* w : std::initializer_list<QWidget*>{btOk, btCancel, btAbort, btRetry, btIgnore,
                                                      btYes, btNo, btHelp, imgHelp}) {
        w->hide();
    }
    assignCaptions();

    SelButton = 1;
    if ((Flags & MB_DEFBUTTON2) == MB_DEFBUTTON2) SelButton = 2;
    if ((Flags & MB_DEFBUTTON3) == MB_DEFBUTTON3) SelButton = 3;
    if ((Flags & MB_DEFBUTTON4) == MB_DEFBUTTON4) SelButton = 4;

    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = MainText.split(lineBreak);
    lines += DetailText.split(lineBreak);
    // The lines are measured in the font that paints them, as the painting
    // lays them out. A line too wide for the screen does not widen the form
    // past it: the message is then wrapped, and the form grows downwards
    // instead.
    canvasFont_ = paintingFont();
    const int widest = MaxFormWidth();
    wrapText_ = false;
    scrollText_ = false;
    textScroll_->hide();
    for (const QString& line : lines) {
        TRect measured{0, 0, 0, 0};
        controls::DrawText(nullptr, canvasFont_, line, measured, DT_CALCRECT);
        const int w = measured.Width();
        if (w <= width() - kWidthMargin) continue;
        if (w + kWidthMargin <= widest) {
            setFormWidth(w + kWidthMargin);
        } else {
            wrapText_ = true;
            setFormWidth(std::max(width(), widest));
        }
    }

    int content = DrawMessage(true);
    // A message too tall for the screen scrolls between the title band and
    // the buttons, which stay on the form; lines too wide for the text
    // beside the scroll bar wrap.
    if (content + kBottomGap > MaxFormHeight()) {
        scrollText_ = true;
        wrapText_ = true;
        content = DrawMessage(true);
        setFormHeight(MaxFormHeight());
        ArrangeButtons(height() - kBottomGap);
        scrollTextIn(content);
    } else {
        setFormHeight(content + kBottomGap);
        ArrangeButtons(content);
    }
    followSelection();
    // Painting places the close control; placing it here too keeps it from
    // moving once the form is on screen.
    btClose->move(width() - btClose->width() - kCloseRightGap, kCloseTop);
}

void TfrmMsg::assignCaptions() {
    const bool arabic = (Flags & MB_RIGHT) == MB_RIGHT;
    for (const CaptionPair& pair : kCaptions) {
        auto* button = findChild<QPushButton*>(QString::fromLatin1(pair.name));
        button->setText(arabic ? QString::fromUtf16(pair.arabic)
                               : QString::fromLatin1(pair.english));
    }
}

int TfrmMsg::MaxFormWidth() const {
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where) return QWIDGETSIZE_MAX;
    return where->availableGeometry().width() - 2 * kScreenMargin;
}

int TfrmMsg::MaxFormHeight() const {
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where) return QWIDGETSIZE_MAX;
    return where->availableGeometry().height() - 2 * kScreenMargin;
}

// The right edge of the text: short of the scroll bar when the text scrolls.
int TfrmMsg::textRight() const {
    const int bar = scrollText_ ? textScroll_->verticalScrollBar()->sizeHint().width() : 0;
    return width() - kTextRightGap - bar;
}

int TfrmMsg::DrawMessage(bool measureOnly) {
    unsigned format = 0;
    // Breaks between words and after the parts of a path, and inside a word
    // wider than a line.
    if (wrapText_) format |= controls::DT_WORDBREAK | controls::DT_EDITCONTROL;
    if (Flags & MB_RIGHT) format |= DT_RIGHT;
    if (Flags & MB_RTLREADING) format |= DT_RTLREADING;
    if (measureOnly) format |= DT_CALCRECT;
    QPainter* canvas = measureOnly ? nullptr : canvas_;
    const int right = textRight();
    // Scrolled text runs on below the form's bottom edge.
    const int bottom = scrollText_ ? kUnboundedBottom : height();

    int y = kTextStart;
    if (!MainText.isEmpty()) {
        canvasFontColor_ = Qt::black;
        canvasFont_.setBold(false);
        canvasFont_.setItalic(false);
        canvasFont_.setUnderline(false);
        TRect r{kMainLeft, y + kMainOffset, right, bottom};
        if (canvas) canvas->setPen(canvasFontColor_);
        const int h = controls::DrawText(canvas, canvasFont_, MainText, r, format);
        y += h + kMainGap;
    }
    if (!DetailText.isEmpty()) {
        canvasFont_.setBold(false);
        canvasFont_.setItalic(false);
        canvasFont_.setUnderline(false);
        TRect r{kDetailLeft, y + kDetailOffset, right, bottom};
        canvasFontColor_ = controls::ToQColor(controls::clNavy);
        if (canvas) canvas->setPen(canvasFontColor_);
        y += controls::DrawText(canvas, canvasFont_, DetailText, r, format);
    }
    y += kContentGap;
    const bool icon = !imgIcon->isHidden();
    if (icon && y < kFloorWithIcon) y = kFloorWithIcon;
    if (!icon && y < kFloorWithoutIcon) y = kFloorWithoutIcon;
    return y;
}

void TfrmMsg::ArrangeButtons(int contentHeight) {
    const int W = btCancel->width();
    const auto buttons = findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (QPushButton* button : buttons) {
        button->move(button->x(), contentHeight + kButtonTopGap);
        button->setDefault(false);
    }
    if (Flags & MB_HELP) {
        imgHelp->move(imgHelp->x(), contentHeight + kButtonTopGap);
        imgHelp->show();
        btHelp->move(kHelpLeft, btHelp->y());
    }

    if ((Flags & 5) == 5) {
        set_ = ButtonSet::RetryCancel;
        setButtons_ = {btRetry, btCancel};
    } else if ((Flags & 3) == 3) {
        set_ = ButtonSet::YesNoCancel;
        setButtons_ = {btYes, btNo, btCancel};
    } else if ((Flags & 4) == 4) {
        set_ = ButtonSet::YesNo;
        setButtons_ = {btYes, btNo};
    } else if ((Flags & 2) == 2) {
        set_ = ButtonSet::AbortRetryIgnore;
        setButtons_ = {btAbort, btRetry, btIgnore};
    } else if ((Flags & 1) == 1) {
        set_ = ButtonSet::OkCancel;
        setButtons_ = {btOk, btCancel};
    } else {
        set_ = ButtonSet::Ok;
        setButtons_ = {btOk};
    }
    const int n = static_cast<int>(setButtons_.size());
    ButtonCount = n + ((Flags & MB_HELP) ? 1 : 0);
    for (QPushButton* button : setButtons_) button->show();

    std::vector<QPushButton*> row = setButtons_;
    if (Flags & MB_RIGHT) std::reverse(row.begin(), row.end());
    const int T = n * W + kButtonGap * (n - 1);
    if (T + kButtonRowPad * n > width()) setFormWidth(T + kButtonRowPad * n);
    int left = (width() - T) / 2;
    for (QPushButton* button : row) {
        button->move(left, button->y());
        left += W + kButtonGap;
    }

    if (set_ == ButtonSet::YesNoCancel) {
        if ((Flags & MB_DEFBUTTON2) == MB_DEFBUTTON2) btNo->setDefault(true);
        if ((Flags & MB_DEFBUTTON3) == MB_DEFBUTTON3) btCancel->setDefault(true);
        if (!ButtonCaptions.isEmpty()) {
            QStringList list;
            SplitCaptions(ButtonCaptions, list);
            if (list.size() > 0) btYes->setText(list[0]);
            if (list.size() > 1) btNo->setText(list[1]);
            if (list.size() > 2) btCancel->setText(list[2]);
        }
    }
}

void TfrmMsg::SplitCaptions(const QString& captions, QStringList& list) {
    auto trimmed = [](const QString& s) {
        qsizetype first = 0, last = s.size();
        while (first < last && s[first].unicode() <= 0x20) ++first;
        while (last > first && s[last - 1].unicode() <= 0x20) --last;
        return s.mid(first, last - first);
    };
    QString gathered;
    for (const QChar c : captions) {
        if (c == QLatin1Char(',')) {
            list << trimmed(gathered);
            gathered.clear();
        } else {
            gathered += c;
        }
    }
    const QString rest = trimmed(gathered);
    if (!rest.isEmpty()) list << rest;
}

// ---- painting ----------------------------------------------------------------

void TfrmMsg::DrawTitleBar() {
    setWindowTitle(MsgCaption);
    QPainter& canvas = *canvas_;
    canvas.fillRect(rect(), palette().color(QPalette::Window));
    canvas.setPen(controls::ToQColor(controls::clGray));
    canvas.setBrush(controls::ToQColor(kTitleBandColor));
    canvas.drawRect(0, 0, width() - 1, kTitleBandHeight - 1);
    canvas.setBrush(Qt::NoBrush);
    if (MsgCaption.isEmpty()) return;
    applyCaptionFont();
    canvasFontColor_ = Qt::white;
    unsigned format = 0;
    if (Flags & MB_RIGHT) format |= DT_RIGHT;
    if (Flags & MB_RTLREADING) format |= DT_RTLREADING;
    TRect r{kCaptionLeft, kCaptionTop, width() - kCaptionRightGap, kCaptionBottom};
    canvas.setPen(canvasFontColor_);
    controls::DrawText(&canvas, canvasFont_, MsgCaption, r, format);
}

// The caption's font, which the canvas keeps for the message as well.
void TfrmMsg::applyCaptionFont() {
    canvasFont_.setBold(false);
    canvasFont_.setItalic(false);
    canvasFont_.setUnderline(false);
    canvasFont_.setFamily(QStringLiteral("Tahoma"));
    canvasFont_.setPixelSize(controls::PointsToPixels(kCaptionPoints));
}

// The font the message is painted in. The title band leaves the caption's
// font on the canvas, so with a caption the message is painted (and
// measured) in it; without one, in the preparation's font, regular.
QFont TfrmMsg::paintingFont() const {
    const int points = (Flags & MB_RTLREADING) ? kMeasurePointsRtl : kMeasurePoints;
    QFont font = controls::FormFont(QStringLiteral("Arial"), points, false);
    if (!MsgCaption.isEmpty()) {
        font.setFamily(QStringLiteral("Tahoma"));
        font.setPixelSize(controls::PointsToPixels(kCaptionPoints));
    }
    return font;
}

void TfrmMsg::scrollTextIn(int contentHeight) {
    const int top = kTitleBandHeight;
    textScroll_->setGeometry(1, top, width() - 2, height() - kBottomGap - top);
    const int bar = textScroll_->verticalScrollBar()->sizeHint().width();
    textScroll_->widget()->resize(textScroll_->width() - bar, contentHeight - top);
    textScroll_->show();
}

// Paints the message on the scroll area's canvas, in the form's coordinates.
void TfrmMsg::paintScrolledText(QPainter& painter) {
    painter.translate(-textScroll_->pos());
    canvas_ = &painter;
    DrawMessage(false);
    canvas_ = nullptr;
}

void TfrmMsg::FormPaint() {
    DrawTitleBar();
    if (!scrollText_) DrawMessage(false);
    canvas_->setPen(controls::ToQColor(controls::clSilver));
    canvas_->setBrush(Qt::NoBrush);
    canvas_->drawRect(0, 0, width() - 1, height() - 1);
    btClose->move(width() - btClose->width() - kCloseRightGap, kCloseTop);
}

void TfrmMsg::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    canvas_ = &painter;
    FormPaint();
    canvas_ = nullptr;
}

// ---- results -----------------------------------------------------------------

void TfrmMsg::setResult(int code) {
    ResultCode = code;
    lblResult->setText(QString::number(ResultCode));
    if (ResultCode != IDHELP) done(QDialog::Rejected);
}

void TfrmMsg::btClick(QObject* sender) {
    const QString name = sender ? sender->objectName() : QString();
    struct Named {
        const char* name;
        int code;
    };
    static const Named kResults[] = {
        {"btOk", IDOK},       {"btCancel", IDCANCEL}, {"btAbort", IDABORT},
        {"btRetry", IDRETRY}, {"btIgnore", IDIGNORE}, {"btYes", IDYES},
        {"btNo", IDNO},       {"btHelp", IDHELP},     {"imgHelp", IDHELP}};
    for (const Named& n : kResults) {
        if (name == QLatin1String(n.name)) ResultCode = n.code;
    }
    if (name == QLatin1String("btClose")) {
        const bool yesNo = (Flags & 5) != 5 && (Flags & 3) != 3 && (Flags & 4) == 4;
        ResultCode = yesNo ? IDNO : IDCANCEL;
    }
    setResult(ResultCode);
}

void TfrmMsg::btCloseMouseEnter(QObject* /*sender*/) {
    btClose->setPicture(img_Close_L->Picture());
}

void TfrmMsg::btCloseMouseLeave(QObject* /*sender*/) {
    btClose->setPicture(img_Close->Picture());
}

// ---- keyboard ----------------------------------------------------------------

int TfrmMsg::VirtualKey(const QKeyEvent& event) {
    const int key = event.key();
    switch (key) {
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Space:
            return VK_SPACE;
        default:
            break;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
    for (const ArabicKey& k : kArabicKeys) {
        if (key == k.letter) return k.key;
    }
    return 0;
}

bool TfrmMsg::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    if (key == VK_ESCAPE) {
        if ((Flags & 1) == 1) {
            lblResult->setText(QStringLiteral("2"));
            done(QDialog::Rejected);
        }
        return true;
    }
    if (key == VK_LEFT || key == VK_UP) {
        if (--SelButton < 1) SelButton = ButtonCount;
        QCoreApplication::processEvents();
        followSelection();
        return true;
    }
    if (key == VK_TAB || key == VK_RIGHT || key == VK_DOWN) {
        if (++SelButton > ButtonCount) SelButton = 1;
        QCoreApplication::processEvents();
        followSelection();
        return true;
    }
    if (key == VK_RETURN || key == VK_SPACE) {
        struct Rule {
            int mask;
            int codes[4];  // result by position 1..4; 0 leaves it unnamed
        };
        static const Rule kRules[] = {
            {0, {IDOK, IDHELP, 0, 0}},
            {1, {IDOK, IDCANCEL, IDHELP, 0}},
            {2, {IDABORT, IDRETRY, IDIGNORE, IDHELP}},
            {4, {IDYES, IDNO, IDHELP, 0}},
            {3, {IDYES, IDNO, IDCANCEL, IDHELP}},
            {5, {IDRETRY, IDCANCEL, IDHELP, 0}},
        };
        for (const Rule& rule : kRules) {
            if ((Flags & rule.mask) != rule.mask) continue;
            if (SelButton >= 1 && SelButton <= 4 && rule.codes[SelButton - 1] != 0) {
                ResultCode = rule.codes[SelButton - 1];
            }
        }
        setResult(ResultCode);
        return true;
    }
    if (!(shift & Qt::AltModifier)) return false;
    const bool ari = set_ == ButtonSet::AbortRetryIgnore;
    const bool yes = set_ == ButtonSet::YesNoCancel || set_ == ButtonSet::YesNo;
    int code = 0;
    switch (key) {
        case 'A':
        case 'S':
            code = ari ? IDABORT : 0;
            break;
        case 'R':
        case 'U':
            code = (ari || set_ == ButtonSet::RetryCancel) ? IDRETRY : 0;
            break;
        case 'I':
        case 'O':
            code = ari ? IDIGNORE : 0;
            break;
        case 'Y':
        case 'K':
            code = yes ? IDYES : 0;
            break;
        case 'N':
        case 'G':
            code = yes ? IDNO : 0;
            break;
        case 'H':
        case 'J':
            code = (Flags & MB_HELP) ? IDHELP : 0;
            break;
        default:
            return false;
    }
    if (code != 0) setResult(code);
    return true;
}

// Keyboard focus follows the selected position, and the style draws its
// focus frame on it (styles draw it only once the focus has moved by the
// keyboard), so the user sees which button Enter or Space will choose; the
// help position and positions without a button leave the focus on the form
// itself.
void TfrmMsg::followSelection() {
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (SelButton >= 1 && SelButton <= static_cast<int>(setButtons_.size())) {
        setButtons_[SelButton - 1]->setFocus(Qt::TabFocusReason);
    } else {
        setFocus(Qt::TabFocusReason);
    }
}

bool TfrmMsg::handleKey(QKeyEvent* event) {
    const int key = VirtualKey(*event);
    if (key == 0) return false;
    return FormKeyDown(key, event->modifiers());
}

bool TfrmMsg::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        // The Alt shortcuts are the form's own: keep the buttons' accelerators
        // from taking them first.
        auto* key = static_cast<QKeyEvent*>(e);
        if ((key->modifiers() & Qt::AltModifier) && VirtualKey(*key) != 0) {
            e->accept();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(e))) return true;
    return QDialog::event(e);
}

bool TfrmMsg::eventFilter(QObject* watched, QEvent* e) {
    // Key preview: the form sees every key before the focused button does.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        if ((key->modifiers() & Qt::AltModifier) && VirtualKey(*key) != 0) {
            e->accept();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(e))) return true;
    if (e->type() == QEvent::KeyRelease) {
        // A button would click on the release of Space: the form already chose.
        const int key = VirtualKey(*static_cast<QKeyEvent*>(e));
        if (key == VK_SPACE || key == VK_RETURN) return true;
    }
    return QDialog::eventFilter(watched, e);
}

// ---- showing, dragging, activation -------------------------------------------

void TfrmMsg::showEvent(QShowEvent* event) {
    FormShow();
    if (CentreOnShow) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.left() + (area.width() - width()) / 2,
                 area.top() + (area.height() - height()) / 2);
        }
    }
    keepOnScreen();
    QDialog::showEvent(event);
}

// Moves the form into the screen's available area; a form taller than the
// area keeps its top edge (title band, icon and first lines) on the screen.
void TfrmMsg::keepOnScreen() {
    const QScreen* where = QGuiApplication::screenAt(geometry().center());
    if (!where) where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where) return;
    const QRect area = where->availableGeometry();
    int left = std::min(x(), area.right() + 1 - width());
    int top = std::min(y(), area.bottom() + 1 - height());
    left = std::max(left, area.left());
    top = std::max(top, area.top());
    if (left != x() || top != y()) move(left, top);
}

// Any button drags; the drag ends on the release of the button that began it.
void TfrmMsg::FormMouseDown(const QMouseEvent& press) {
    drag_->begin(press, this);
}

void TfrmMsg::mousePressEvent(QMouseEvent* event) {
    FormMouseDown(*event);
    event->accept();
}

void TfrmMsg::FormActivate() {
    QCoreApplication::processEvents();
}

void TfrmMsg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

}  // namespace msg
