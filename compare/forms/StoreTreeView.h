#pragma once

#include <QAbstractItemView>
#include <QAccessible>
#include <QElapsedTimer>
#include <QHash>
#include <QPersistentModelIndex>
#include <memory>
#include <optional>

#include "compare/core/TreeStore.h"
#include "compare/forms/ShownRows.h"
#include "compare/forms/TreeTextWidth.h"

namespace compareforms {

class NodeImageList;
class OpenRowWidths;
class TreeStoreModel;

// A tree view of the main window over one TreeStore: after each rebuild it
// opens the nodes the store marks expanded and scrolls to the node the store
// asked to make visible. Lines are shown whole: the one column is as wide as
// the widest shown line, with a horizontal scroll bar when that is wider
// than the view.
//
// It looks and answers as a QTreeView with uniform row heights and no
// header does (the same names: expand, collapse, isExpanded, indexBelow,
// the expanded and collapsed signals, ...; the same keys, clicks and
// painting by the style), but keeps the rows it shows in one flat array
// (ShownRows) instead of QTreeView's list of items that know their parents:
// opening a node inserts every row it shows, its open descendants' too,
// with one move of the rows below, where QTreeView moved them once per open
// descendant. Rows are laid out left to right, as the main window is.
class StoreTreeView : public QAbstractItemView {
    Q_OBJECT
public:
    // Neither is owned: both must outlive the view.
    StoreTreeView(compare::TreeStore& store, const NodeImageList& images,
                  QWidget* parent = nullptr);
    ~StoreTreeView() override;

    TreeStoreModel* storeModel() const { return model_.get(); }
    const ShownRows& shownRows() const { return rows_; }
    // The accessible interface of the row that shows node, made on the
    // first call and kept until the tree is rebuilt.
    QAccessibleInterface* accessibleRow(compare::NodeId node) const;

    bool isExpanded(const QModelIndex& index) const;
    void setExpanded(const QModelIndex& index, bool expanded);
    // Opens index and every node below it (leaves read as open too).
    void expandRecursively(const QModelIndex& index);
    // Opens every node, without the expanded signal (as QTreeView does).
    void expandAll();
    QModelIndex indexAbove(const QModelIndex& index) const;
    QModelIndex indexBelow(const QModelIndex& index) const;
    int indentation() const;
    // The one column's width: the widest shown line's.
    int columnWidth(int column) const;

    QRect visualRect(const QModelIndex& index) const override;
    // Opens the nodes above index, as QTreeView does, then scrolls to it.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    // Goes to the next shown row whose text starts with what was typed.
    void keyboardSearch(const QString& search) override;
    void reset() override;

public slots:
    void expand(const QModelIndex& index);
    void collapse(const QModelIndex& index);

signals:
    void expanded(const QModelIndex& index);
    void collapsed(const QModelIndex& index);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void scrollContentsBy(int dx, int dy) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rowsChanged();
    void dropAccessibleRows();
    int rowHeight() const;
    int topRow() const;
    int rowAt(int y) const;
    int rowOfIndex(const QModelIndex& index) const;
    QModelIndex indexOfRow(int row) const;
    // The row whose branch mark (the style's disclosure area) holds pos,
    // or -1 (a leaf's row has none).
    int branchMarkAt(const QPoint& pos) const;
    bool toggleAt(const QPoint& pos);
    void toggle(int row);
    void drawRow(QPainter& painter, const QStyleOptionViewItem& base, int row) const;
    void drawBranches(QPainter& painter, const QStyleOptionViewItem& base, const QRect& rect,
                      int row, bool selected) const;

    void applyStoreState();
    void scrollToVisibleNode();
    int measureRow(compare::NodeId node);
    int measureBesideText();

    std::unique_ptr<TreeStoreModel> model_;
    ShownRows rows_;
    std::unique_ptr<OpenRowWidths> widths_;
    mutable int rowHeight_ = -1;  // -1 until measured for the font and style
    // What the delegate adds to a text's width (margins, icon); -1 until
    // measured for the current font and style.
    int besideText_ = -1;
    std::optional<TreeTextWidth> textWidths_;  // in the view's font
    QPersistentModelIndex hover_;
    int hoverBranch_ = -1;  // the row whose branch mark the mouse is over
    QPersistentModelIndex pressed_;
    bool keyChangedView_ = false;  // Left or Right opened, closed or scrolled
    QString typed_;                // keyboard search
    QElapsedTimer typedTimer_;
    mutable QHash<compare::NodeId, QAccessible::Id> accessibleRows_;
};

}  // namespace compareforms
