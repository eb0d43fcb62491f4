#include "compare/forms/NodeImageList.h"

#include "compare/core/NodePictures.h"

namespace compareforms {

NodeImageList::NodeImageList() {
    static_assert(compare::NodePictures::kCount == kCount);
    for (int i = 0; i < kCount; ++i) {
        pixmaps_[static_cast<std::size_t>(i)] = QPixmap::fromImage(compare::NodePictures::image(i));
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
