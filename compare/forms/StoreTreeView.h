#pragma once

#include <QTreeView>
#include <memory>

#include "compare/core/TreeStore.h"

namespace compareforms {

class NodeImageList;
class TreeStoreModel;

// A tree view of the main window over one TreeStore: after each rebuild it
// opens the nodes the store marks expanded and scrolls to the node the store
// asked to make visible.
class StoreTreeView : public QTreeView {
    Q_OBJECT
public:
    // Neither is owned: both must outlive the view.
    StoreTreeView(compare::TreeStore& store, const NodeImageList& images,
                  QWidget* parent = nullptr);
    ~StoreTreeView() override;

    TreeStoreModel* storeModel() const { return model_.get(); }

private:
    void applyStoreState();
    void scrollToVisibleNode();

    std::unique_ptr<TreeStoreModel> model_;
};

}  // namespace compareforms
