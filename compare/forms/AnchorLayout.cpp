#include "compare/forms/AnchorLayout.h"

#include <QWidget>
#include <QWidgetItem>

namespace compareforms {

namespace {

// One axis: the designed start and length, moved or stretched by the change
// of the parent's extent according to which of the two edges are anchored.
void placeAxis(int start, int length, int delta, bool nearAnchored, bool farAnchored, int& outStart,
               int& outLength) {
    outStart = start;
    outLength = length;
    if (nearAnchored && farAnchored) {
        outLength = length + delta;
    } else if (farAnchored) {
        outStart = start + delta;
    } else if (!nearAnchored) {
        outStart = start + delta / 2;  // neither edge: keeps its relative place
    }
    if (outLength < 0) outLength = 0;
}

}  // namespace

AnchorLayout::AnchorLayout(QWidget* parent, const QSize& designSize)
    : QLayout(parent), designSize_(designSize) {
    setContentsMargins(0, 0, 0, 0);
}

AnchorLayout::~AnchorLayout() {
    for (Entry& entry : entries_) delete entry.item;
}

void AnchorLayout::addWidget(QWidget* widget, const QRect& designRect, int anchors) {
    addChildWidget(widget);
    entries_.push_back({new QWidgetItem(widget), designRect, anchors});
    invalidate();
}

void AnchorLayout::addItem(QLayoutItem* item) {
    entries_.push_back({item, item->geometry(), Left | Top});
}

int AnchorLayout::count() const {
    return static_cast<int>(entries_.size());
}

QLayoutItem* AnchorLayout::itemAt(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return entries_[static_cast<std::size_t>(index)].item;
}

QLayoutItem* AnchorLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = entries_[static_cast<std::size_t>(index)].item;
    entries_.erase(entries_.begin() + index);
    return item;
}

QSize AnchorLayout::sizeHint() const {
    return designSize_;
}

QSize AnchorLayout::minimumSize() const {
    return {0, 0};
}

void AnchorLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect area = contentsRect();
    const int dx = area.width() - designSize_.width();
    const int dy = area.height() - designSize_.height();
    for (const Entry& entry : entries_) {
        int x, width, y, height;
        placeAxis(entry.designRect.x(), entry.designRect.width(), dx, entry.anchors & Left,
                  entry.anchors & Right, x, width);
        placeAxis(entry.designRect.y(), entry.designRect.height(), dy, entry.anchors & Top,
                  entry.anchors & Bottom, y, height);
        // The designed size wins over the widget's own size policy.
        const QRect placed(area.x() + x, area.y() + y, width, height);
        if (QWidget* widget = entry.item->widget()) {
            widget->setGeometry(placed);
        } else {
            entry.item->setGeometry(placed);
        }
    }
}

}  // namespace compareforms
