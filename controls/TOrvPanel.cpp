/*
 * Paints a container panel from its stored settings. The setters here store a value and ask for a
 * repaint; paintEvent then runs Paint, which lays the owner's background, the body, the picture,
 * the border and the caption over one another in that order. BodyRect decides how much of the
 * panel the body and border take, while the caption is placed against the whole panel. The panel
 * also hands its own enabled setting to its child widgets, and filters events of the widgets
 * inside it so that the pointer entering one of them raises the panel's enter event as well.
 */
#include "controls/TOrvPanel.h"

#include <QChildEvent>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "controls/FormFonts.h"

namespace controls {

namespace {

constexpr int kCaptionMargin = 5;     // the caption keeps this far from every edge
constexpr int kCornerEllipse = 6;     // width and height of the rounded border's corners
constexpr int kGradientLighten = 60;  // per cent lighter at the top of the gradient
constexpr int kPictureOffset = 1;     // the picture lands this far in from the top-left
constexpr TColor kFrameLight = clWhite;
constexpr TColor kFrameDark = clSilver;
constexpr qreal kCornerRadius = kCornerEllipse / 2.0;
constexpr qreal kHalfPixel = 0.5;

// The outline of a body with 6 x 6 ellipse corners: the body ends there, and
// the area outside the corners shows the owner's background.
QPainterPath roundedOutline(const TRect& body) {
    QPainterPath path;
    path.addRoundedRect(QRectF(body.toQRect()), kCornerRadius, kCornerRadius);
    return path;
}

}  // namespace

TOrvPanel::TOrvPanel(QWidget* parent, QObject* owner) : QWidget(parent), owner_(owner) {
    RegisterFormFonts();
    // Qt does not erase an opaque widget before a paint, so Paint has to cover every pixel itself;
    // its first fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The owned picture starts empty; the border settings start as a flat,
    // silver, single border without a repaint.
    borderStyle_ = bsSingle;
    penColor_ = clSilver;
    flat_ = true;
}

TOrvPanel::~TOrvPanel() = default;

QObject* TOrvPanel::Owner() const {
    // The pointer clears itself when the owner is destroyed, so the panel then falls back to its
    // window, or to null without a parent.
    if (owner_) return owner_;
    if (QWidget* p = parentWidget()) return p->window();
    return nullptr;
}

void TOrvPanel::setColor(TColor value) {
    color_ = value;
    // Paint takes the body colour from color_. The palette copy serves ownerBackground, which
    // reads it when there is no windowed owner.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(value));
    setPalette(pal);
    update();
}

void TOrvPanel::setFontColor(TColor value) {
    fontColor_ = value;
    update();
}

void TOrvPanel::setCaption(const QString& value) {
    caption_ = value;
    update();
}

void TOrvPanel::setAlignment(TAlignment value) {
    alignment_ = value;
    update();
}

void TOrvPanel::setBiDiMode(TBiDiMode value) {
    biDiMode_ = value;
    update();
}

void TOrvPanel::setPicture(const QImage& value) {
    // The deep copy keeps the panel's picture independent of a pixel buffer that the caller's
    // image may merely wrap.
    picture_ = value.copy();
    update();
}

void TOrvPanel::setBorderStyle(TBorderStyle value) {
    borderStyle_ = value;
    update();
}

void TOrvPanel::setFlat(bool value) {
    flat_ = value;
    update();
}

void TOrvPanel::setPenColor(TColor value) {
    penColor_ = value;
    update();
}

void TOrvPanel::setVerticalAlignment(TVerticalAlignment value) {
    verticalAlignment_ = value;
    update();
}

void TOrvPanel::setGradiant(bool value) {
    gradiant_ = value;
    update();
}

void TOrvPanel::setGroupBox(bool value) {
    groupBox_ = value;
    update();
}

void TOrvPanel::setShowPicture(bool value) {
    showPicture_ = value;
    update();
}

TRect TOrvPanel::BodyRect() const {
    const int w = width();
    const int h = height();
    TRect body{0, 0, w, h};
    if (!groupBox_) return body;
    // Half a text line is cut from the caption's side, so the border runs level with the caption
    // there. With a font height of 16, a top caption moves the body's top edge to y = 8.
    const int half = QFontMetrics(font()).height() / 2;
    switch (verticalAlignment_) {
        case taAlignTop:
            body.Top = half;
            break;
        case taAlignBottom:
            body.Bottom = h - half;
            break;
        case taVerticalCenter: {
            // A vertically centred caption cuts the side it is drawn on, and right-to-left mode
            // swaps the sides just as paintCaption does. A centred alignment, or another reading
            // mode, leaves the body at full size.
            const bool ltr = biDiMode_ == bdLeftToRight;
            const bool rtl = biDiMode_ == bdRightToLeft;
            if ((ltr && alignment_ == taLeftJustify) || (rtl && alignment_ == taRightJustify)) {
                body.Left = half;
            } else if ((ltr && alignment_ == taRightJustify) ||
                       (rtl && alignment_ == taLeftJustify)) {
                body.Right = w - half;
            }
            break;
        }
    }
    return body;
}

QColor TOrvPanel::ownerBackground() const {
    // A panel is also a QWidget, so this test must come first: it yields the colour the owner
    // paints with, which its palette need not hold before setColor is called.
    if (auto* panel = qobject_cast<TOrvPanel*>(Owner())) return ToQColor(panel->Color());
    if (auto* widget = qobject_cast<QWidget*>(Owner())) {
        return widget->palette().color(widget->backgroundRole());
    }
    // No windowed owner: the area outside the body takes the panel's own
    // background colour.
    return palette().color(QPalette::Window);
}

void TOrvPanel::Paint(QPainter& canvas) {
    const TRect full{0, 0, width(), height()};
    // The swapped value goes to the gradient alone; the solid fill converts color_ directly.
    const TColor base = SwapRedBlue(color_);

    canvas.fillRect(full.toQRect(), ownerBackground());

    const TRect body = BodyRect();
    // A flat single border rounds the body's corners with it.
    const bool rounded = flat_ && borderStyle_ == bsSingle && body.Width() > 0 && body.Height() > 0;
    QBrush fill(ToQColor(color_));
    if (gradiant_) {
        QImage bitmap(body.Width(), body.Height(), QImage::Format_BGR888);
        GradientFill(bitmap, LightenColor(base, kGradientLighten), base);
        fill = QBrush(bitmap);
        // A texture brush starts at the widget's origin, not at the filled shape. Without the
        // shift, a body starting at y = 8 would begin with bitmap row 8 and show rows 0 to 7 again
        // at its bottom.
        fill.setTransform(QTransform::fromTranslate(body.Left, body.Top));
    }
    if (rounded) {
        canvas.save();
        canvas.setRenderHint(QPainter::Antialiasing, true);
        canvas.fillPath(roundedOutline(body), fill);
        canvas.restore();
    } else {
        canvas.fillRect(body.toQRect(), fill);
    }

    if (showPicture_ && !picture_.isNull()) {
        // A large picture is cropped, not scaled: a panel 100 wide shows at most 98 columns,
        // leaving one pixel free on each side.
        const int w = std::min(picture_.width(), full.Width() - 2 * kPictureOffset);
        const int h = std::min(picture_.height(), full.Height() - 2 * kPictureOffset);
        if (w > 0 && h > 0) {
            canvas.save();
            // The clip keeps the picture inside the rounded corners and out of the group-box
            // strip. With no rounded border it is laid over the panel from the top-left corner,
            // strip included.
            if (rounded) canvas.setClipPath(roundedOutline(body));
            // Source mode replaces the pixels beneath, alpha included, instead of blending with
            // them.
            canvas.setCompositionMode(QPainter::CompositionMode_Source);
            canvas.drawImage(QPoint(kPictureOffset, kPictureOffset), picture_, QRect(0, 0, w, h));
            canvas.restore();
        }
    }

    paintBorder(canvas, body);
    paintCaption(canvas);
}

void TOrvPanel::paintBorder(QPainter& canvas, const TRect& body) const {
    if (borderStyle_ != bsSingle || body.Width() <= 0 || body.Height() <= 0) return;
    if (flat_) {
        // A one-pixel line along the inside of the body's rounded outline,
        // antialiased so that the corners read as round.
        canvas.save();
        canvas.setRenderHint(QPainter::Antialiasing, true);
        canvas.setPen(QPen(ToQColor(penColor_), 1));
        canvas.setBrush(Qt::NoBrush);
        // A one-pixel pen is centred on its path, so the path runs through pixel centres to fill
        // exactly one row or column. A 100 x 50 body at the origin gives a line from (0.5, 0.5) to
        // (99.5, 49.5), and the radius shrinks by the same half pixel, from 3 to 2.5.
        const QRectF line =
            QRectF(body.toQRect()).adjusted(kHalfPixel, kHalfPixel, -kHalfPixel, -kHalfPixel);
        canvas.drawRoundedRect(line, kCornerRadius - kHalfPixel, kCornerRadius - kHalfPixel);
        canvas.restore();
        return;
    }
    const QColor light = ToQColor(kFrameLight);
    const QColor dark = ToQColor(kFrameDark);
    canvas.fillRect(QRect(body.Left, body.Top, 1, body.Height()), light);
    canvas.fillRect(QRect(body.Left, body.Top, body.Width(), 1), light);
    // Right and Bottom lie one past the last pixel, hence the - 1. The dark edges are drawn after
    // the light ones and so own the top-right and bottom-left corner pixels.
    canvas.fillRect(QRect(body.Right - 1, body.Top, 1, body.Height()), dark);
    canvas.fillRect(QRect(body.Left, body.Bottom - 1, body.Width(), 1), dark);
}

void TOrvPanel::paintCaption(QPainter& canvas) const {
    if (caption_.isEmpty()) return;
    // The added spaces keep a group-box caption's text a little away from whatever lies beside it.
    const QString text = groupBox_ ? QLatin1Char(' ') + caption_ + QLatin1Char(' ') : caption_;
    unsigned format = DT_SINGLELINE | DT_EXPANDTABS;
    const bool rtl = biDiMode_ == bdRightToLeft;
    switch (alignment_) {
        case taLeftJustify:
            // Left and right are mirrored for right-to-left text, matching the side that BodyRect
            // cuts.
            format |= rtl ? DT_RIGHT : DT_LEFT;
            break;
        case taRightJustify:
            format |= rtl ? DT_LEFT : DT_RIGHT;
            break;
        case taCenter:
            format |= DT_CENTER;
            break;
    }
    // Top alignment adds no flag, since it is what the text format means without one.
    if (verticalAlignment_ == taVerticalCenter) format |= DT_VCENTER;
    if (verticalAlignment_ == taAlignBottom) format |= DT_BOTTOM;
    if (rtl) format |= DT_RTLREADING;

    TRect textRect{kCaptionMargin, kCaptionMargin, width() - kCaptionMargin,
                   height() - kCaptionMargin};
    canvas.setPen(ToQColor(fontColor_));
    canvas.setBrush(Qt::NoBrush);
    DrawText(&canvas, font(), text, textRect, format);
}

void TOrvPanel::DoMouseEnter() {
    if (OnMouseEnter) OnMouseEnter(this);
}

void TOrvPanel::DoMouseLeave() {
    if (OnMouseLeave) OnMouseLeave(this);
}

void TOrvPanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter canvas(this);
    Paint(canvas);
}

void TOrvPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::EnabledChange) return;
    // The event reports the effective state, which a disabled ancestor changes too, so the panel's
    // own setting is read here. Each direct child that is not a window receives it, replacing the
    // child's own setting.
    const bool enabled = Enabled();
    for (QObject* child : children()) {
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) {
            widget->setEnabled(enabled);
        }
    }
}

void TOrvPanel::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    DoMouseEnter();
}

void TOrvPanel::leaveEvent(QEvent* /*event*/) {
    // The leave is not passed on to the parent.
    DoMouseLeave();
}

void TOrvPanel::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    // Qt can report a child that is still being constructed, so watchForEntry asks only for its
    // widget flag and does not rely on its final class.
    if (event->added()) watchForEntry(event->child());
}

void TOrvPanel::watchForEntry(QObject* object) {
    if (!object->isWidgetType()) return;
    // Installing the same filter again does not double it, so a widget that is added twice still
    // reports an entry once.
    object->installEventFilter(this);
    // Widgets already nested in the new child are picked up here; those added to it later arrive
    // through eventFilter.
    for (QObject* child : object->children()) watchForEntry(child);
}

bool TOrvPanel::eventFilter(QObject* watched, QEvent* event) {
    // An entry into any control inside the panel reaches the panel too.
    if (event->type() == QEvent::Enter && watched != this) {
        // Moving from one inner control to another calls this again with no leave in between, so
        // an OnMouseEnter handler has to accept repeats.
        DoMouseEnter();
    } else if (event->type() == QEvent::ChildAdded && watched != this) {
        watchForEntry(static_cast<QChildEvent*>(event)->child());
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace controls
