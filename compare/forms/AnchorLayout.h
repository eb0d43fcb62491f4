#pragma once

#include <QLayout>
#include <QRect>
#include <QSize>
#include <vector>

namespace compareforms {

// Places child widgets at their designed rectangles and keeps each edge at
// its designed distance from the edge of the parent it is anchored to, the
// way the designer's anchors do: an item anchored left and right stretches
// with the parent, one anchored right only moves with the right edge.
class AnchorLayout : public QLayout {
public:
    enum Anchor { Left = 1, Top = 2, Right = 4, Bottom = 8 };

    // designSize: the size of the parent's content area the rectangles
    // were designed against.
    AnchorLayout(QWidget* parent, const QSize& designSize);
    ~AnchorLayout() override;

    void addWidget(QWidget* widget, const QRect& designRect, int anchors = Left | Top);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        QRect designRect;
        int anchors;
    };
    std::vector<Entry> entries_;
    QSize designSize_;
};

}  // namespace compareforms
