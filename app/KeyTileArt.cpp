#include "app/KeyTileArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace app {

namespace {

const QColor kCrimson(196, 18, 48);
const QColor kCrimsonDark(140, 8, 30);
const QColor kKey(255, 255, 255);
const QColor kArrow(255, 204, 0);
const QColor kArrowEdge(176, 128, 0);

// The key, lying across the tile: a ring bow on the left, the shaft, two bits.
void drawKey(QPainter& p) {
    QPainterPath key;
    key.setFillRule(Qt::OddEvenFill);
    key.addEllipse(QPointF(15, 17), 7, 7);
    key.addEllipse(QPointF(15, 17), 3.2, 3.2);
    p.fillPath(key, kKey);
    p.fillRect(QRectF(21, 15.5, 19, 3.5), kKey);
    p.fillRect(QRectF(31, 18.5, 3, 5), kKey);
    p.fillRect(QRectF(36, 18.5, 3, 6.5), kKey);
}

// An arrow along y = 41 from tail to tip.
void drawArrow(QPainter& p, double tail, double tip) {
    const double dir = tip > tail ? 1.0 : -1.0;
    const double head = tip - dir * 7;
    QPainterPath arrow;
    arrow.moveTo(tail, 39);
    arrow.lineTo(head, 39);
    arrow.lineTo(head, 35.5);
    arrow.lineTo(tip, 41);
    arrow.lineTo(head, 46.5);
    arrow.lineTo(head, 43);
    arrow.lineTo(tail, 43);
    arrow.closeSubpath();
    p.setPen(QPen(kArrowEdge, 0.8));
    p.setBrush(kArrow);
    p.drawPath(arrow);
}

}  // namespace

QImage KeyTileArt::image(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(static_cast<double>(size) / kDesignSize, static_cast<double>(size) / kDesignSize);

    const QRectF tile(3, 2, 42, 31);
    p.setPen(QPen(kCrimsonDark, 1.5));
    p.setBrush(kCrimson);
    p.drawRoundedRect(tile, 5, 5);
    drawKey(p);
    drawArrow(p, 22, 2);
    drawArrow(p, 26, 46);
    return image;
}

QIcon KeyTileArt::icon() {
    QIcon icon;
    for (int size : kIconSizes) icon.addPixmap(QPixmap::fromImage(image(size)));
    return icon;
}

}  // namespace app
