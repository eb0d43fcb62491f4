/*
 * Draws the message dialog's pictures afresh on each call and returns them as images. The icons
 * start from a shared framed tile and add their sign on top, the two close pictures differ only in
 * their fill, and the question mark routine serves both the icon and the help bubble. Coordinates
 * are fixed pixel positions, so changing a size constant does not scale the signs.
 */
#include "msg/MsgPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace msg {

namespace {

const QColor kFrame(0x46, 0x82, 0xB4);  // steel blue
const QColor kPaleBlue(0xDD, 0xEB, 0xFA);
const QColor kDarkBlue(0x10, 0x2E, 0x84);
const QColor kStopRed(0xD0, 0x28, 0x28);
const QColor kWarningYellow(0xF8, 0xD2, 0x30);
const QColor kWarningInk(0x30, 0x28, 0x10);
const QColor kCloseMuted(0xC7, 0x50, 0x50);
const QColor kCloseBright(0xD8, 0x05, 0x05);

QImage tile(const QColor& fill) {
    QImage image(MsgPictures::kIconSize, MsgPictures::kIconSize, QImage::Format_ARGB32);
    image.fill(fill);
    QPainter p(&image);
    p.setPen(kFrame);
    // Qt's one-pixel outline covers one pixel more than the given width and height, so 31 reaches
    // the last row and column of a 32-pixel tile.
    p.drawRect(0, 0, MsgPictures::kIconSize - 1, MsgPictures::kIconSize - 1);
    return image;
}

// A question mark as strokes: an arc over a short stem and a dot.
void drawQuestionMark(QPainter& p, const QRectF& box, const QColor& ink, qreal pen) {
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const qreal cx = box.center().x();
    const qreal r = box.width() / 2;
    // The arc starts at 160 degrees, just above the left end, and sweeps 250 clockwise to the
    // bottom of the circle, where the stem joins it. For the 12 x 21 box at (10, 5), that is the
    // point (16, 17), and the stem goes on to about y = 20.1.
    path.arcMoveTo(QRectF(cx - r, box.top(), 2 * r, 2 * r), 160);
    path.arcTo(QRectF(cx - r, box.top(), 2 * r, 2 * r), 160, -250);
    path.lineTo(cx, box.top() + box.height() * 0.72);
    p.setPen(QPen(ink, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(cx, box.bottom() - pen / 2), pen * 0.65, pen * 0.65);
}

QImage closePicture(const QColor& fill) {
    QImage image(MsgPictures::kCloseWidth, MsgPictures::kCloseHeight, QImage::Format_ARGB32);
    image.fill(fill);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF c(MsgPictures::kCloseWidth / 2.0, MsgPictures::kCloseHeight / 2.0);
    const qreal d = 4.5;
    // Both strokes cross at the centre, (15.5, 10), so this one runs from (11, 5.5) to (20, 14.5).
    p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
    p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
    return image;
}

}  // namespace

QImage MsgPictures::Information() {
    QImage image = tile(kPaleBlue);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kDarkBlue);
    p.drawEllipse(QPointF(16, 8.5), 2.6, 2.6);
    p.drawRect(QRectF(13.5, 13, 5, 12));
    // The upper bar reaches out to the left only, while the lower one spans 11.5 to 20.5 and is
    // centred on x = 16 like the stem.
    p.drawRect(QRectF(11.5, 13, 4, 2.5));
    p.drawRect(QRectF(11.5, 23.5, 9, 2.5));
    return image;
}

QImage MsgPictures::Question() {
    QImage image = tile(kPaleBlue);
    QPainter p(&image);
    drawQuestionMark(p, QRectF(10, 5, 12, 21), kDarkBlue, 3.2);
    return image;
}

QImage MsgPictures::Stop() {
    QImage image = tile(kStopRed);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Square caps lengthen each stroke by half the pen width, 2 pixels, at both ends.
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(10, 10), QPointF(22, 22));
    p.drawLine(QPointF(10, 22), QPointF(22, 10));
    return image;
}

QImage MsgPictures::Warning() {
    QImage image = tile(kWarningYellow);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kWarningInk);
    QPainterPath stem;
    // The stem narrows from 5 pixels at the top to 2.4 at the bottom.
    stem.moveTo(13.5, 5);
    stem.lineTo(18.5, 5);
    stem.lineTo(17.2, 20);
    stem.lineTo(14.8, 20);
    stem.closeSubpath();
    p.drawPath(stem);
    p.drawEllipse(QPointF(16, 25), 2.6, 2.6);
    return image;
}

QImage MsgPictures::HelpBubble() {
    QImage image(kHelpSize, kHelpSize, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and those outside the bubble are never painted.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(0.5, 0.5, 15, 11.5), 3, 3);
    QPainterPath tail;
    tail.moveTo(3.5, 11);
    tail.lineTo(3.5, 15.5);
    tail.lineTo(8, 11);
    tail.closeSubpath();
    p.setPen(QPen(kFrame, 1));
    p.setBrush(QColor(0xFF, 0xFF, 0xE8));
    // The tail overlaps the bubble by one pixel, and uniting the two leaves a single outline with
    // no line across the joint.
    p.drawPath(bubble.united(tail));
    drawQuestionMark(p, QRectF(5.5, 2.2, 5, 7.6), kDarkBlue, 1.5);
    return image;
}

QImage MsgPictures::Close() {
    return closePicture(kCloseMuted);
}

QImage MsgPictures::CloseHighlighted() {
    return closePicture(kCloseBright);
}

}  // namespace msg
