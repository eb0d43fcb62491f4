#pragma once

#include <QIcon>
#include <QPixmap>
#include <array>

namespace compareforms {

// ImageList1: the five 16 by 16 node pictures that all four trees share
// (compare::NodePictures). Index as compare::NodeImage:
// database (and the group nodes), table or query, field, field with
// differences, property line.
class NodeImageList {
public:
    static constexpr int kCount = 44;
    static constexpr int kSize = 16;

    NodeImageList();

    // The picture for index; an index outside the list gives a null pixmap.
    QPixmap pixmap(int index) const;
    // The same picture in every icon mode, so that a selected node keeps it.
    QIcon icon(int index) const;

private:
    std::array<QPixmap, kCount> pixmaps_;
    std::array<QIcon, kCount> icons_;
};

}  // namespace compareforms
