#include "compare/forms/NodeImageList.h"

#include <QPainter>

#include "compare/core/TreeBuilder.h"

namespace compareforms {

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

NodeImageList::NodeImageList() {
    using Draw = void (*)(QPainter&);
    const std::array<Draw, kCount> drawings = {drawDatabase, drawTable, drawField, drawChangedField,
                                               drawPropertyLine};
    static_assert(compare::kImagePropertyLine + 1 == kCount);
    for (int i = 0; i < kCount; ++i) {
        QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            drawings[static_cast<std::size_t>(i)](painter);
        }
        pixmaps_[static_cast<std::size_t>(i)] = QPixmap::fromImage(image);
        QIcon& icon = icons_[static_cast<std::size_t>(i)];
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected}) {
            icon.addPixmap(pixmaps_[static_cast<std::size_t>(i)], mode);
        }
    }
}

QPixmap NodeImageList::pixmap(int index) const {
    if (index < 0 || index >= kCount) return {};
    return pixmaps_[static_cast<std::size_t>(index)];
}

QIcon NodeImageList::icon(int index) const {
    if (index < 0 || index >= kCount) return {};
    return icons_[static_cast<std::size_t>(index)];
}

}  // namespace compareforms
