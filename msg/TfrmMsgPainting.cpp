#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include "controls/FormFonts.h"
#include "msg/MsgConstants.h"
#include "msg/TfrmMsg.h"
#include "msg/TfrmMsgGeometry.h"

// The message dialog's painting: the title band and caption, the frame, and
// the message and its detail (measured by the same code that paints them).
namespace msg {

namespace {

using namespace frm_msg;
using controls::DT_CALCRECT;
using controls::DT_RIGHT;
using controls::DT_RTLREADING;
using controls::TRect;

constexpr int kMeasurePoints = 10;
constexpr int kMeasurePointsRtl = 12;
constexpr int kCaptionPoints = 11;
constexpr controls::TColor kTitleBandColor = 0xBE927C;
constexpr int kCaptionLeft = 10, kCaptionTop = 3, kCaptionRightGap = 31, kCaptionBottom = 20;
constexpr int kTextRightGap = 20;
constexpr int kTextStart = 20, kMainOffset = 18, kMainLeft = 55, kMainGap = 15;
constexpr int kDetailOffset = 10, kDetailLeft = 70, kContentGap = 20;
constexpr int kFloorWithIcon = 90, kFloorWithoutIcon = 70;
constexpr int kUnboundedBottom = 1 << 24;

}  // namespace

// The right edge of the text: short of the scroll bar when the text scrolls.
int TfrmMsg::textRight() const {
    const int bar = scrollText_ ? textScroll_->verticalScrollBar()->sizeHint().width() : 0;
    return width() - kTextRightGap - bar;
}

int TfrmMsg::DrawMessage(bool measureOnly) {
    // The text is shown as it is: an "&" in it (a path's "R&D") marks no
    // mnemonic.
    unsigned format = controls::DT_NOPREFIX;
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
    unsigned format = controls::DT_NOPREFIX;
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

}  // namespace msg
