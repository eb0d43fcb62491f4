#pragma once

#include <QAccessibleWidget>

namespace compareforms {

class StoreTreeView;

// What assistive tools see of a StoreTreeView: a tree whose children are
// the rows it shows, top to bottom, each with its text, place on the
// screen and state (selected, current, open or closed), and the current
// row as the focused child. Row interfaces are made when asked for and
// kept by the view (StoreTreeView::accessibleRow) until the tree is
// rebuilt.
class StoreTreeViewAccessible : public QAccessibleWidget {
public:
    explicit StoreTreeViewAccessible(StoreTreeView* view);

    // Makes the view's interface for QAccessible (installed once, by the
    // first view).
    static void install();
    // A new row interface for the row that shows node; the caller
    // registers it.
    static QAccessibleInterface* newRow(StoreTreeView* view, int node);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    StoreTreeView* view() const;
};

}  // namespace compareforms
