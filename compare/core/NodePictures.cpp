#include "compare/core/NodePictures.h"

#include <QBuffer>
#include <QPainter>
#include <QPolygon>
#include <array>

#include "compare/core/TreeBuilder.h"

namespace compare {

namespace {

const QColor kFrame(132, 66, 0);
const QColor kFace(255, 247, 231);
const QColor kShadow(160, 160, 160);
const QColor kSheetFrame(128, 128, 128);
const QColor kSheetRule(176, 176, 176);
const QColor kFold(192, 192, 192);

// A tile: face filled, frame drawn inside the rectangle.
void tile(QPainter& p, const QRect& r, int frameWidth) {
    p.fillRect(r, kFrame);
    p.fillRect(r.adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth), kFace);
}

void drawDatabase(QPainter& p) {
    tile(p, QRect(1, 1, 14, 14), 3);
}

void drawTable(QPainter& p) {
    tile(p, QRect(1, 1, 10, 10), 1);
    p.fillRect(QRect(6, 6, 10, 10), kShadow);  // the front tile's shadow
    tile(p, QRect(5, 5, 10, 10), 1);
}

void drawField(QPainter& p) {
    tile(p, QRect(2, 2, 12, 12), 1);
}

void drawChangedField(QPainter& p) {
    tile(p, QRect(2, 2, 12, 12), 1);
    // The folded top-right corner: the corner cut away, the flap in grey.
    p.setPen(Qt::NoPen);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({QPoint(9, 2), QPoint(14, 2), QPoint(14, 7)}));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBrush(kFold);
    p.drawPolygon(QPolygon({QPoint(9, 2), QPoint(9, 7), QPoint(14, 7)}));
    p.setPen(kFrame);
    p.drawLine(9, 2, 14, 7);
}

void drawPropertyLine(QPainter& p) {
    p.fillRect(QRect(3, 1, 10, 14), kSheetFrame);
    p.fillRect(QRect(4, 2, 8, 12), Qt::white);
    p.fillRect(QRect(5, 2, 1, 12), kSheetRule);
}

}  // namespace

QImage NodePictures::image(int index) {
    using Draw = void (*)(QPainter&);
    static constexpr std::array<Draw, kCount> drawings = {drawDatabase, drawTable, drawField,
                                                          drawChangedField, drawPropertyLine};
    static_assert(kImagePropertyLine + 1 == kCount);
    if (index < 0 || index >= kCount) return {};
    QImage picture(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawings[static_cast<std::size_t>(index)](painter);
    painter.end();
    return picture;
}

QByteArray NodePictures::png(int index) {
    const QImage picture = image(index);
    if (picture.isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

}  // namespace compare
