#include "controls/TOrvLabel.h"

#include <QEvent>
#include <QPainter>

#include "controls/FormFonts.h"

namespace controls {

namespace {

constexpr int kTextInset = 1;     // the text starts this far inside half the border
constexpr int kShadowInset = 2;   // the shadow one pixel further right and down
constexpr int kTextRightGap = 3;  // the text rectangle ends this far before the right
constexpr int kShadowRightGap = 2;
constexpr TColor kSelectedColor = clBlue;

// Draws the outline of a GDI-style rectangle (right and bottom exclusive) with
// a pen of the given width centred on the rectangle's edge.
void outlineRect(QPainter& canvas, const TRect& r, int penWidth, const QColor& color) {
    if (penWidth <= 0) penWidth = 1;
    const int inner = penWidth / 2;          // pixels of the pen inside the edge
    const int outer = penWidth - 1 - inner;  // and outside it
    const int l = r.Left - outer, t = r.Top - outer;
    const int rr = r.Right - 1 + outer + 1, b = r.Bottom - 1 + outer + 1;
    const int w = rr - l, h = b - t;
    if (w <= 0 || h <= 0) return;
    canvas.fillRect(QRect(l, t, w, penWidth), color);
    canvas.fillRect(QRect(l, b - penWidth, w, penWidth), color);
    canvas.fillRect(QRect(l, t, penWidth, h), color);
    canvas.fillRect(QRect(rr - penWidth, t, penWidth, h), color);
}

}  // namespace

TOrvLabel::TOrvLabel(QWidget* parent, QObject* owner)
    : QWidget(parent), owner_(owner ? owner : (parent ? parent->window() : nullptr)) {
    RegisterFormFonts();
    shadowColor_ = clNone;
    setBorderColor(clGray);
    setBorderWidth(1);
    if (owner_) {
        const auto held = owner_->findChildren<QWidget*>();
        TabOrder = static_cast<int>(held.size()) + (held.contains(this) ? 0 : 1);
    }
}

void TOrvLabel::setCaption(const QString& value) {
    caption_ = value;
    fitCaption();
    update();
}

void TOrvLabel::setColor(TColor value) {
    color_ = value;
    parentColor_ = false;
    update();
}

void TOrvLabel::setFontColor(TColor value) {
    fontColor_ = value;
    update();
}

void TOrvLabel::setTransparent(bool value) {
    transparent_ = value;
    update();
}

void TOrvLabel::setWordWrap(bool value) {
    wordWrap_ = value;
    fitCaption();
    update();
}

void TOrvLabel::setShowAccelChar(bool value) {
    showAccelChar_ = value;
    fitCaption();
    update();
}

void TOrvLabel::setAlignment(TAlignment value) {
    alignment_ = value;
    update();
}

void TOrvLabel::setBiDiMode(TBiDiMode value) {
    biDiMode_ = value;
    update();
}

void TOrvLabel::setAutoSize(bool value) {
    autoSize_ = value;
    fitCaption();
}

void TOrvLabel::setShadowColor(TColor value) {
    if (value == shadowColor_) return;
    shadowColor_ = value;
    update();
}

void TOrvLabel::setBorder(bool value) {
    if (value == border_) return;
    border_ = value;
    update();
}

void TOrvLabel::setBorderColor(TColor value) {
    if (value == borderColor_) return;
    borderColor_ = value;
    update();
}

void TOrvLabel::setBorderWidth(int value) {
    if (value == borderWidth_) return;
    borderWidth_ = value;
    update();
}

void TOrvLabel::setVericalCenter(bool value) {
    if (value == vericalCenter_) return;
    vericalCenter_ = value;
    update();
}

void TOrvLabel::setSelected(bool value) {
    if (value == selected_) return;
    selected_ = value;
    if (value && parentWidget()) {
        for (QObject* child : parentWidget()->children()) {
            if (auto* sibling = qobject_cast<TOrvLabel*>(child); sibling && sibling != this) {
                sibling->setSelected(false);
            }
        }
    }
    update();
}

unsigned TOrvLabel::TextFormat() const {
    unsigned format = DT_TOP | DT_NOCLIP;
    if (wordWrap_) format |= DT_WORDBREAK;
    if (!showAccelChar_) format |= DT_NOPREFIX;
    const bool rtl = biDiMode_ == bdRightToLeft;
    if (rtl) format |= DT_RTLREADING;
    switch (alignment_) {
        case taLeftJustify:
            format |= rtl ? DT_RIGHT : DT_LEFT;
            break;
        case taRightJustify:
            format |= rtl ? DT_LEFT : DT_RIGHT;
            break;
        case taCenter:
            format |= DT_CENTER;
            break;
    }
    return format;
}

QColor TOrvLabel::backgroundColor() const {
    if (parentColor_ && parentWidget()) {
        return parentWidget()->palette().color(parentWidget()->backgroundRole());
    }
    return ToQColor(color_);
}

void TOrvLabel::fitCaption() {
    if (!autoSize_) return;
    TRect r{0, 0, wordWrap_ ? width() : 0, 0};
    unsigned format = TextFormat() | DT_CALCRECT;
    if (!wordWrap_) format &= ~DT_WORDBREAK;
    DrawText(nullptr, font(), caption_, r, format);
    resize(r.Width(), r.Height());
}

void TOrvLabel::Paint(QPainter& canvas) {
    const TRect client{0, 0, width(), height()};
    if (!transparent_) canvas.fillRect(client.toQRect(), backgroundColor());
    canvas.setBrush(Qt::NoBrush);

    const unsigned format = TextFormat();
    const QColor textColor = ToQColor(fontColor_);

    int textHeight = 0;
    if (vericalCenter_) {
        TRect measured = client;
        textHeight = DrawText(&canvas, font(), caption_, measured, format | DT_CALCRECT);
    }

    const int b = borderWidth_ / 2;
    const int centredTop = (client.Bottom - client.Top - textHeight) / 2;
    if (shadowColor_ != clNone) {
        TRect shadow{client.Left + b + kShadowInset, client.Top + b + kShadowInset,
                     client.Right - b - kShadowRightGap, client.Bottom};
        if (vericalCenter_) shadow.Top = std::max(centredTop + 1, b + kShadowInset);
        canvas.setPen(ToQColor(shadowColor_));
        DrawText(&canvas, font(), caption_, shadow, format);
    }

    canvas.setPen(isEnabled() ? textColor : ToQColor(clGrayText));
    TRect main{client.Left + b + kTextInset, client.Top + b + kTextInset,
               client.Right - b - kTextRightGap, client.Bottom};
    if (vericalCenter_) main.Top = std::max(centredTop, b + kTextInset);
    DrawText(&canvas, font(), caption_, main, format);

    if (border_) {
        outlineRect(canvas, client, borderWidth_, ToQColor(borderColor_));
        if (selected_) {
            const TRect inner{client.Left + borderWidth_, client.Top + borderWidth_,
                              client.Right - borderWidth_, client.Bottom - borderWidth_};
            outlineRect(canvas, inner, borderWidth_, ToQColor(kSelectedColor));
        }
    }
}

void TOrvLabel::DoMouseLeave() {
    if (OnMouseLeave) OnMouseLeave(this);
}

void TOrvLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter canvas(this);
    Paint(canvas);
}

void TOrvLabel::leaveEvent(QEvent* /*event*/) {
    DoMouseLeave();
}

void TOrvLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) fitCaption();
}

}  // namespace controls
