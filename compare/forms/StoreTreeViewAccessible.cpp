/*
 * Presents a tree view to assistive tools as a flat list of row interfaces under one tree
 * interface. Qt asks viewFactory for the view's interface, which counts and finds rows through the
 * view's ShownRows and gets their interfaces from accessibleRow. A row interface holds only its
 * node and looks up row number, index and rectangle at each query, so nothing here needs updating
 * when rows open, close or scroll.
 */
#include "compare/forms/StoreTreeViewAccessible.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QWindow>

#include "compare/forms/StoreTreeView.h"
#include "compare/forms/TreeStoreModel.h"

namespace compareforms {

using compare::NodeId;

namespace {

// One row of the view, known by its node: it keeps its place in the rows
// as others open and close above it.
class RowAccessible : public QAccessibleInterface {
public:
    RowAccessible(StoreTreeView* view, NodeId node) : view_(view), node_(node) {}

    // A node under a closed parent has no row, so its interface turns invalid; a kept interface
    // becomes valid again once the parent opens.
    bool isValid() const override { return view_ && row() >= 0; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    // Rows do not nest here: a shown node's children are further rows of the tree, siblings of
    // this one.
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        if (!view_) return {};
        switch (kind) {
            case QAccessible::Name:
                return index().data(Qt::DisplayRole).toString();
            case QAccessible::Description:
                return index().data(Qt::ToolTipRole).toString();
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!view_) return {};
        // visualRect answers in viewport coordinates, while accessibility rectangles are in screen
        // coordinates, hence the mapping below.
        const QRect shown = view_->visualRect(index());
        if (!shown.isValid()) return {};
        return QRect(view_->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }
    QAccessible::Role role() const override { return QAccessible::TreeItem; }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const QModelIndex here = index();
        state.selectable = true;
        state.focusable = true;
        state.selected = view_->selectionModel()->isSelected(here);
        state.focused = view_->hasFocus() && view_->currentIndex() == here;
        // Asking the store for children first keeps a leaf from being announced as expanded, since
        // isExpanded can read a leaf as open.
        if (view_->storeModel()->store().childCount(node_) > 0) {
            state.expandable = true;
            state.expanded = view_->isExpanded(here);
            state.collapsed = !state.expanded;
        }
        if (!view_->visualRect(here).intersects(view_->viewport()->rect())) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }

    int row() const { return view_ ? view_->shownRows().rowOf(node_) : -1; }

private:
    QModelIndex index() const { return view_->storeModel()->indexOf(node_); }

    // Turns null when the view is destroyed, which the checks of view_ above rely on; index() has
    // no check and needs a live view.
    QPointer<StoreTreeView> view_;
    NodeId node_;
};

QAccessibleInterface* viewFactory(const QString& className, QObject* object) {
    // Null tells Qt that this factory has nothing for the class, so it goes on to others.
    if (className != QLatin1String("compareforms::StoreTreeView") || !object) return nullptr;
    auto* view = qobject_cast<StoreTreeView*>(object);
    return view ? new StoreTreeViewAccessible(view) : nullptr;
}

}  // namespace

StoreTreeViewAccessible::StoreTreeViewAccessible(StoreTreeView* view)
    : QAccessibleWidget(view, QAccessible::Tree) {}

void StoreTreeViewAccessible::install() {
    // The initializer of a local static runs once, so later calls register no second factory.
    static const bool installed = [] {
        QAccessible::installFactory(&viewFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessibleInterface* StoreTreeViewAccessible::newRow(StoreTreeView* view, int node) {
    return new RowAccessible(view, node);
}

StoreTreeView* StoreTreeViewAccessible::view() const {
    return static_cast<StoreTreeView*>(widget());
}

int StoreTreeViewAccessible::childCount() const {
    return view()->shownRows().count();
}

QAccessibleInterface* StoreTreeViewAccessible::child(int index) const {
    // The lower bound also serves childAt and focusChild: a node without a row gives -1 from rowOf
    // and so null here.
    if (index < 0 || index >= childCount()) return nullptr;
    return view()->accessibleRow(view()->shownRows().node(index));
}

int StoreTreeViewAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // The cast gives null for an interface that is not a row, and for null itself.
    const auto* row = dynamic_cast<const RowAccessible*>(child);
    return row ? row->row() : -1;
}

QAccessibleInterface* StoreTreeViewAccessible::childAt(int x, int y) const {
    const QPoint point = view()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = view()->indexAt(point);
    if (!index.isValid()) return nullptr;
    return child(view()->shownRows().rowOf(view()->storeModel()->nodeOf(index)));
}

QAccessibleInterface* StoreTreeViewAccessible::focusChild() const {
    if (!view()->hasFocus()) return nullptr;
    const QModelIndex current = view()->currentIndex();
    if (!current.isValid()) return nullptr;
    return child(view()->shownRows().rowOf(view()->storeModel()->nodeOf(current)));
}

}  // namespace compareforms
