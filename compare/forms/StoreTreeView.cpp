#include "compare/forms/StoreTreeView.h"

#include <QHeaderView>
#include <QTimer>

#include "compare/forms/NodeImageList.h"
#include "compare/forms/TreeStoreModel.h"

namespace compareforms {

namespace {
constexpr int kIndent = 19;
// The header's precision that measures every row.
constexpr int kEveryRow = -1;
}  // namespace

StoreTreeView::StoreTreeView(compare::TreeStore& store, const NodeImageList& images,
                             QWidget* parent)
    : QTreeView(parent), model_(std::make_unique<TreeStoreModel>(store, images)) {
    setModel(model_.get());
    setHeaderHidden(true);
    setFrameShape(QFrame::NoFrame);
    setIndentation(kIndent);
    setIconSize(QSize(NodeImageList::kSize, NodeImageList::kSize));
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lines are shown whole: the one column is as wide as the widest open
    // line (all of them, not a sample), and a horizontal scroll bar appears
    // when that is wider than the view.
    setTextElideMode(Qt::ElideNone);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setResizeContentsPrecision(kEveryRow);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(model_.get(), &TreeStoreModel::storeRebuilt, this, &StoreTreeView::applyStoreState);
}

StoreTreeView::~StoreTreeView() {
    setModel(nullptr);
}

void StoreTreeView::applyStoreState() {
    const compare::TreeStore& store = model_->store();
    const int count = store.nodeCount();
    for (compare::NodeId node = 0; node < count; ++node) {
        if (store.expanded(node)) setExpanded(model_->indexOf(node), true);
    }
    // The builder names the node to show only after it closes the update
    // bracket, just before it lets the window repaint; look for it then.
    QTimer::singleShot(0, this, &StoreTreeView::scrollToVisibleNode);
}

void StoreTreeView::scrollToVisibleNode() {
    const QModelIndex index = model_->indexOf(model_->store().visibleNode());
    if (index.isValid()) scrollTo(index);
}

}  // namespace compareforms
