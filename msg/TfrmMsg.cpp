#include "msg/TfrmMsg.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include "controls/FormFonts.h"
#include "controls/WindowDrag.h"
#include "msg/MsgConstants.h"
#include "msg/MsgPictures.h"
#include "msg/MsgTextCanvas.h"
#include "msg/TfrmMsgGeometry.h"

// The form's controls, its results, and its showing, dragging and
// activation; its layout, painting and keyboard are in TfrmMsgLayout.cpp,
// TfrmMsgPainting.cpp and TfrmMsgKeyboard.cpp.
namespace msg {

TfrmMsg* frmMsg = nullptr;
QString MainText;
QString DetailText;

namespace {

using namespace frm_msg;

constexpr int kButtonFontPixels = 14;

const char16_t* const kHelpHint = u"\u062A\u0639\u0644\u064A\u0645\u0627\u062A";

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
