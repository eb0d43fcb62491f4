#pragma once

#include <QTreeView>
#include <memory>
#include <optional>

#include "compare/core/TreeStore.h"
#include "compare/forms/TreeTextWidth.h"

namespace compareforms {

class NodeImageList;
class OpenRowWidths;
class TreeStoreModel;

// A tree view of the main window over one TreeStore: after each rebuild it
// opens the nodes the store marks expanded and scrolls to the node the store
// asked to make visible. Lines are shown whole: the one column is as wide as
// the widest shown line, with a horizontal scroll bar when that is wider
// than the view. The widths follow the expanded and collapsed signals, so
// nodes are opened by expand, setExpanded, expandRecursively, keys and
// clicks; QTreeView's expandAll and expandToDepth open nodes without them.
class StoreTreeView : public QTreeView {
    Q_OBJECT
public:
    // Neither is owned: both must outlive the view.
    StoreTreeView(compare::TreeStore& store, const NodeImageList& images,
                  QWidget* parent = nullptr);
    ~StoreTreeView() override;

    TreeStoreModel* storeModel() const { return model_.get(); }

protected:
    void updateGeometries() override;
    void changeEvent(QEvent* event) override;

private:
    void applyStoreState();
    void scrollToVisibleNode();
    int measureRow(compare::NodeId node);
    int measureBesideText();
    void columnChanged();
    void fitColumn();

    std::unique_ptr<TreeStoreModel> model_;
    std::unique_ptr<OpenRowWidths> widths_;
    // What the delegate adds to a text's width (margins, icon); -1 until
    // measured for the current font and style.
    int besideText_ = -1;
    std::optional<TreeTextWidth> textWidths_;  // in the view's font
    bool fitPending_ = false;
};

}  // namespace compareforms
