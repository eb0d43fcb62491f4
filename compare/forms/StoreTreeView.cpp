#include "compare/forms/StoreTreeView.h"

#include <QApplication>
#include <QEvent>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QtMath>
#include <algorithm>

#include "compare/forms/NodeImageList.h"
#include "compare/forms/OpenRowWidths.h"
#include "compare/forms/StoreTreeViewAccessible.h"
#include "compare/forms/TreeStoreModel.h"
#include "compare/forms/TreeTextWidth.h"

namespace compareforms {

using compare::kNoNode;
using compare::NodeId;

namespace {
constexpr int kIndent = 19;
// A pixel to spare against rounding between our measure and the delegate's.
constexpr int kRoundingSlack = 1;
}  // namespace

StoreTreeView::StoreTreeView(compare::TreeStore& store, const NodeImageList& images,
                             QWidget* parent)
    : QAbstractItemView(parent),
      model_(std::make_unique<TreeStoreModel>(store, images)),
      rows_(store),
      widths_(std::make_unique<OpenRowWidths>(store,
                                              [this](NodeId node) { return measureRow(node); })) {
    StoreTreeViewAccessible::install();
    rows_.reset();
    widths_->setIndentation(kIndent, true);
    setModel(model_.get());
    // As a QTreeView sets itself up: whole rows selected, one at a time;
    // sideways by the pixel, down by the row.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setAttribute(Qt::WA_MacShowFocusRect);
    viewport()->setAttribute(Qt::WA_Hover);
    // Rows are painted without kerning, so that a row's width is the sum of
    // its characters' advances (TreeTextWidth): shaping half a million rows
    // to measure them took seconds.
    setFont(TreeTextWidth::unshaped());
    setFrameShape(QFrame::NoFrame);
    setIconSize(QSize(NodeImageList::kSize, NodeImageList::kSize));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lines are shown whole: the one column is as wide as the widest shown
    // line (all of them, not a sample), and a horizontal scroll bar appears
    // when that is wider than the view. The widths are kept per row as
    // nodes open and close (OpenRowWidths), not measured again on each
    // change: with many rows open that took seconds.
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    widths_->reset();
    // While the store is rebuilt its nodes are not the rows': show none.
    connect(model_.get(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        dropAccessibleRows();
        rows_.clear();
        viewport()->update();
    });
    connect(model_.get(), &TreeStoreModel::storeRebuilt, this, &StoreTreeView::applyStoreState);
    rowsChanged();
}

StoreTreeView::~StoreTreeView() {
    disconnect(model_.get(), nullptr, this, nullptr);
    setModel(nullptr);
    dropAccessibleRows();
}

void StoreTreeView::reset() {
    dropAccessibleRows();
    rows_.reset();
    textWidths_.reset();
    rowHeight_ = -1;
    hover_ = QModelIndex();
    hoverBranch_ = -1;
    widths_->reset();
    QAbstractItemView::reset();
    rowsChanged();
}

// ---- opening and closing

bool StoreTreeView::isExpanded(const QModelIndex& index) const {
    return index.model() == model_.get() && rows_.isOpen(model_->nodeOf(index));
}

void StoreTreeView::setExpanded(const QModelIndex& index, bool expanded) {
    if (expanded)
        expand(index);
    else
        collapse(index);
}

void StoreTreeView::expand(const QModelIndex& index) {
    if (index.model() != model_.get()) return;
    const NodeId node = model_->nodeOf(index);
    if (!rows_.open(node)) return;
    widths_->opened(node);
    rowsChanged();
    emit expanded(index);
}

void StoreTreeView::collapse(const QModelIndex& index) {
    if (index.model() != model_.get()) return;
    const NodeId node = model_->nodeOf(index);
    if (!rows_.close(node)) return;
    widths_->closed(node);
    rowsChanged();
    emit collapsed(index);
}

void StoreTreeView::expandRecursively(const QModelIndex& index) {
    if (index.model() != model_.get()) return;
    const std::vector<NodeId> opened = rows_.openAllBelow(model_->nodeOf(index));
    // Each before the nodes below it: every row's width is counted once.
    for (const NodeId node : opened) widths_->opened(node);
    rowsChanged();
    if (!isSignalConnected(QMetaMethod::fromSignal(&StoreTreeView::expanded))) return;
    for (const NodeId node : opened) emit expanded(model_->indexOf(node));
}

void StoreTreeView::expandAll() {
    const compare::TreeStore& store = model_->store();
    for (int i = 0; i < store.childCount(kNoNode); ++i) {
        for (const NodeId node : rows_.openAllBelow(store.child(kNoNode, i))) widths_->opened(node);
    }
    rowsChanged();
}

// The column's width, the scroll bars and the picture follow each change
// at once: all of them are sums kept up to date, nothing is laid out again.
void StoreTreeView::rowsChanged() {
    updateGeometries();
    viewport()->update();
}

// ---- rows and places

int StoreTreeView::indentation() const {
    return kIndent;
}

int StoreTreeView::columnWidth(int column) const {
    return column == 0 ? widths_->widest() : 0;
}

int StoreTreeView::rowHeight() const {
    if (rowHeight_ > 0) return rowHeight_;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex first = rows_.count() > 0 ? indexOfRow(0) : QModelIndex();
    const QAbstractItemDelegate* delegate = itemDelegateForIndex(first);
    if (!delegate) return 1;  // a delegate set by a caller is gone
    const int height = std::max(1, delegate->sizeHint(option, first).height());
    if (first.isValid()) rowHeight_ = height;  // uniform: the first row's
    return height;
}

int StoreTreeView::topRow() const {
    return verticalScrollBar()->value();
}

int StoreTreeView::rowAt(int y) const {
    if (y < 0) return -1;
    const int row = topRow() + y / rowHeight();
    return row < rows_.count() ? row : -1;
}

int StoreTreeView::rowOfIndex(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model_.get()) return -1;
    return rows_.rowOf(model_->nodeOf(index));
}

QModelIndex StoreTreeView::indexOfRow(int row) const {
    if (row < 0 || row >= rows_.count()) return {};
    return model_->indexOf(rows_.node(row));
}

QModelIndex StoreTreeView::indexAbove(const QModelIndex& index) const {
    const int row = rowOfIndex(index);
    return row > 0 ? indexOfRow(row - 1) : QModelIndex();
}

QModelIndex StoreTreeView::indexBelow(const QModelIndex& index) const {
    const int row = rowOfIndex(index);
    return row >= 0 ? indexOfRow(row + 1) : QModelIndex();
}

QRect StoreTreeView::visualRect(const QModelIndex& index) const {
    const int row = rowOfIndex(index);
    if (row < 0) return {};
    const int indent = kIndent * (rows_.depth(row) + 1);
    const int height = rowHeight();
    return QRect(indent - horizontalOffset(), (row - topRow()) * height, columnWidth(0) - indent,
                 height);
}

QModelIndex StoreTreeView::indexAt(const QPoint& point) const {
    const int row = rowAt(point.y());
    const int x = point.x() + horizontalOffset();
    if (row < 0 || x < 0 || x >= columnWidth(0)) return {};
    return indexOfRow(row);
}

int StoreTreeView::branchMarkAt(const QPoint& pos) const {
    const int row = rowAt(pos.y());
    const int x = pos.x() + horizontalOffset();
    if (row < 0 || x < 0 || x >= columnWidth(0)) return -1;
    // A leaf has no mark: a click there is a click on the row.
    if (model_->store().childCount(rows_.node(row)) == 0) return -1;
    const int height = rowHeight();
    QStyleOption option;
    option.initFrom(this);
    option.rect = QRect(kIndent * rows_.depth(row) - horizontalOffset(), (row - topRow()) * height,
                        kIndent, height);
    const QRect mark = style()->subElementRect(QStyle::SE_TreeViewDisclosureItem, &option, this);
    return mark.contains(pos) ? row : -1;
}

int StoreTreeView::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int StoreTreeView::verticalOffset() const {
    return topRow() * rowHeight();
}

bool StoreTreeView::isIndexHidden(const QModelIndex&) const {
    return false;
}

void StoreTreeView::updateGeometries() {
    const QSize size = viewport()->size();
    const int fullRows = size.height() / rowHeight();
    QScrollBar* down = verticalScrollBar();
    down->setSingleStep(1);
    down->setPageStep(std::max(1, fullRows));
    down->setRange(0, std::max(0, rows_.count() - fullRows));
    QScrollBar* across = horizontalScrollBar();
    across->setSingleStep(std::max(size.width() / 2, 2));
    across->setPageStep(size.width());
    across->setRange(0, std::max(0, columnWidth(0) - size.width()));
    QAbstractItemView::updateGeometries();
}

void StoreTreeView::scrollContentsBy(int dx, int dy) {
    // Down by rows: a long way is a new picture anyway.
    if (std::abs(dy) >= verticalScrollBar()->pageStep()) {
        viewport()->update();
        return;
    }
    QAbstractItemView::scrollContentsBy(dx, dy * rowHeight());
}

void StoreTreeView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.model() != model_.get()) return;
    for (QModelIndex up = index.parent(); up.isValid() && state() == NoState; up = up.parent())
        expand(up);
    int row = rowOfIndex(index);
    if (row < 0) return;
    QScrollBar* down = verticalScrollBar();
    const int top = down->value();
    const int height = rowHeight();
    if (hint == EnsureVisible && row >= top && row < top + down->pageStep()) {
        // in sight
    } else if (hint == PositionAtTop || (hint == EnsureVisible && row < top)) {
        down->setValue(row);
    } else {
        // The rows that fit above it, the middle one leaning to the top.
        const int room =
            hint == PositionAtCenter ? viewport()->height() / 2 + height - 1 : viewport()->height();
        if (room > height) row -= room / height - 1;
        down->setValue(row);
    }
    // Sideways as a QTreeView goes to its one column: to its start when it
    // is wider than the view.
    QScrollBar* across = horizontalScrollBar();
    const int width = viewport()->width();
    const int column = columnWidth(0);
    if (hint == PositionAtCenter)
        across->setValue(-((width - column) / 2));
    else if (across->value() > 0 || column > width)
        across->setValue(0);
    else if (column - across->value() > width)
        across->setValue(column - width);
}

// ---- keys

QModelIndex StoreTreeView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
    const QModelIndex current = currentIndex();
    const int count = rows_.count();
    if (!current.isValid() || count == 0) return indexOfRow(0);
    const int row = std::clamp(rowOfIndex(current), 0, count - 1);
    const int page = std::max(1, (viewport()->height() + rowHeight() - 1) / rowHeight());
    const bool intoChildren =
        style()->styleHint(QStyle::SH_ItemView_ArrowKeysNavigateIntoChildren, nullptr, this) != 0;
    QScrollBar* across = horizontalScrollBar();
    switch (cursorAction) {
        case MoveNext:
        case MoveDown:
            return indexOfRow(std::min(row + 1, count - 1));
        case MovePrevious:
        case MoveUp:
            return indexOfRow(std::max(row - 1, 0));
        case MovePageUp:
            return indexOfRow(std::max(row - page, 0));
        case MovePageDown:
            return indexOfRow(std::min(row + page, count - 1));
        case MoveHome:
            return indexOfRow(0);
        case MoveEnd:
            return indexOfRow(count - 1);
        case MoveLeft:
            if (rows_.isOpen(rows_.node(row)) && across->value() == across->minimum()) {
                collapse(indexOfRow(row));
                keyChangedView_ = true;
            } else {
                const QModelIndex parent = current.parent();
                if (intoChildren && parent.isValid()) return parent;
                const int before = across->value();
                across->setValue(before - across->singleStep());
                keyChangedView_ = keyChangedView_ || across->value() != before;
            }
            break;
        case MoveRight:
            if (!rows_.isOpen(rows_.node(row)) && model_->store().childCount(rows_.node(row)) > 0) {
                expand(indexOfRow(row));
                keyChangedView_ = true;
            } else {
                const QModelIndex next = indexOfRow(row + 1);
                if (intoChildren && next.isValid() && next.parent() == current) return next;
                const int before = across->value();
                across->setValue(before + across->singleStep());
                keyChangedView_ = keyChangedView_ || across->value() != before;
            }
            break;
    }
    return current;
}

void StoreTreeView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        switch (event->key()) {
            case Qt::Key_Asterisk:
                expandRecursively(current);
                break;
            case Qt::Key_Plus:
                expand(current);
                break;
            case Qt::Key_Minus:
                collapse(current);
                break;
            default:
                break;
        }
    }
    // A key that opened, closed or scrolled the view was used, even when
    // the current row stayed: the window does not get it.
    keyChangedView_ = false;
    QAbstractItemView::keyPressEvent(event);
    if (keyChangedView_) event->accept();
}

// As a QTreeView searches: typing on within the keyboard interval adds to
// the text looked for; the same key again goes on to the next row that
// starts with it. Each group of shown siblings offers its first row that
// starts with the text (the current row's group: its first from the
// current row on); the first offer below the current row wins, else the
// first above it.
void StoreTreeView::keyboardSearch(const QString& search) {
    const int count = rows_.count();
    if (count == 0) return;
    bool skipRow = false;
    const bool timed = typedTimer_.isValid();
    const qint64 elapsed = timed ? typedTimer_.restart() : 0;
    if (!timed) typedTimer_.start();
    if (search.isEmpty() || !timed || elapsed > QApplication::keyboardInputInterval()) {
        typed_ = search;
        skipRow = currentIndex().isValid();
    } else {
        typed_ += search;
    }
    const bool sameKey = typed_.size() > 1 && typed_.count(typed_.back()) == typed_.size();
    if (sameKey) skipRow = true;
    int start = currentIndex().isValid() ? rowOfIndex(currentIndex()) : 0;
    if (start < 0) return;
    if (skipRow) start = start + 1 < count ? start + 1 : 0;
    const QString text = sameKey ? QString(typed_.front()) : typed_;
    const compare::TreeStore& store = model_->store();
    const NodeId startNode = rows_.node(start);
    const NodeId startParent = store.parent(startNode);
    int above = -1;
    int below = -1;
    int previousDepth = -1;
    for (int row = 0; row < count; ++row) {
        const int depth = rows_.depth(row);
        if (depth > previousDepth) {
            // The first row of a group of siblings.
            const NodeId parent = store.parent(rows_.node(row));
            const int from = store.row(parent == startParent ? startNode : rows_.node(row));
            const int siblings = store.childCount(parent);
            for (int i = 0; i < siblings; ++i) {
                const NodeId sibling = store.child(parent, (from + i) % siblings);
                if (!store.textView(sibling).startsWith(text, Qt::CaseInsensitive)) continue;
                const int hit = rows_.rowOf(sibling);
                int& best = hit < start ? above : below;
                if (best < 0 || hit < best) best = hit;
                break;
            }
        }
        previousDepth = depth;
    }
    const int found = below >= 0 ? below : above;
    if (found >= 0) setCurrentIndex(indexOfRow(found));
}

// ---- mouse

bool StoreTreeView::toggleAt(const QPoint& pos) {
    if ((state() != NoState && state() != EditingState) || !viewport()->rect().contains(pos))
        return true;
    const int row = branchMarkAt(pos);
    if (row < 0) return false;
    toggle(row);
    return true;
}

void StoreTreeView::toggle(int row) {
    const QModelIndex index = indexOfRow(row);
    setExpanded(index, !isExpanded(index));
}

void StoreTreeView::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    bool handled = false;
    if (style()->styleHint(QStyle::SH_ListViewExpand_SelectMouseType, nullptr, this) ==
        QEvent::MouseButtonPress)
        handled = toggleAt(pos);
    if (!handled && branchMarkAt(pos) < 0) {
        pressed_ = indexAt(pos);
        QAbstractItemView::mousePressEvent(event);
    } else {
        pressed_ = QModelIndex();
    }
}

void StoreTreeView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (branchMarkAt(pos) < 0) {
        QAbstractItemView::mouseReleaseEvent(event);
        return;
    }
    if (state() == DragSelectingState || state() == DraggingState) setState(NoState);
    if (style()->styleHint(QStyle::SH_ListViewExpand_SelectMouseType, nullptr, this) ==
        QEvent::MouseButtonRelease)
        toggleAt(pos);
}

void StoreTreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (state() != NoState || !viewport()->rect().contains(pos) || branchMarkAt(pos) >= 0) return;
    const int row = rowAt(pos.y());
    if (row < 0) return;
    const NodeId node = rows_.node(row);
    const QPersistentModelIndex index = indexAt(pos);
    if (pressed_ != index) {
        mousePressEvent(event);
        return;
    }
    emit doubleClicked(index);
    if (!index.isValid()) return;
    if (edit(index, DoubleClicked, event) || state() != NoState) return;
    if (!style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, this))
        emit activated(index);
    // Handlers of those signals may have closed a node above it.
    const int now = rows_.rowOf(node);
    if (now >= 0 && model_->store().childCount(node) > 0) toggle(now);
}

void StoreTreeView::mouseMoveEvent(QMouseEvent* event) {
    if (branchMarkAt(event->position().toPoint()) < 0) QAbstractItemView::mouseMoveEvent(event);
}

bool StoreTreeView::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::HoverLeave: {
            const QPoint pos = static_cast<QHoverEvent*>(event)->position().toPoint();
            const bool leaving = event->type() == QEvent::HoverLeave;
            const int branch = leaving ? -1 : branchMarkAt(pos);
            const QModelIndex index = leaving ? QModelIndex() : indexAt(pos);
            if (index != hover_ || branch != hoverBranch_) {
                // The whole rows: the branch marks light up with the row.
                for (const int row : {rowOfIndex(hover_), rowOfIndex(index)}) {
                    if (row < 0) continue;
                    viewport()->update(
                        QRect(0, (row - topRow()) * rowHeight(), viewport()->width(), rowHeight()));
                }
                hover_ = index;
                hoverBranch_ = branch;
            }
            break;
        }
        default:
            break;
    }
    return QAbstractItemView::viewportEvent(event);
}

// ---- selection

void StoreTreeView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (!selectionModel() || rect.isNull()) return;
    const QRect area = rect.normalized();
    int first = rowOfIndex(indexAt(area.topLeft()));
    int last = rowOfIndex(indexAt(area.bottomRight()));
    if (first < 0 && last < 0) {
        if (command & QItemSelectionModel::Clear) selectionModel()->clear();
        return;
    }
    if (first < 0) first = 0;
    if (last < 0) last = rows_.count() - 1;
    if (first > last) std::swap(first, last);
    // One range per run of siblings that follow each other.
    QItemSelection selection;
    for (int row = first; row <= last;) {
        const QModelIndex start = indexOfRow(row);
        QModelIndex end = start;
        for (++row; row <= last; ++row) {
            const QModelIndex next = indexOfRow(row);
            if (next.parent() != start.parent() || next.row() != end.row() + 1) break;
            end = next;
        }
        selection.append(QItemSelectionRange(start, end));
    }
    selectionModel()->select(selection, command);
}

QRegion StoreTreeView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const QRect area = viewport()->rect();
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid()) continue;
        // Whole rows, the branch marks' part too, from the range's first row
        // to its last.
        const int first = rowOfIndex(range.topLeft());
        const int last = rowOfIndex(range.bottomRight());
        if (first < 0 || last < 0) continue;
        const QRect rows(0, (first - topRow()) * rowHeight(), area.width(),
                         (last - first + 1) * rowHeight());
        if (rows.intersects(area)) region += rows;
    }
    return region;
}

// ---- accessibility

QAccessibleInterface* StoreTreeView::accessibleRow(NodeId node) const {
    const auto known = accessibleRows_.constFind(node);
    if (known != accessibleRows_.constEnd()) return QAccessible::accessibleInterface(*known);
    QAccessibleInterface* row =
        StoreTreeViewAccessible::newRow(const_cast<StoreTreeView*>(this), node);
    accessibleRows_.insert(node, QAccessible::registerAccessibleInterface(row));
    return row;
}

void StoreTreeView::dropAccessibleRows() {
    for (const QAccessible::Id id : std::as_const(accessibleRows_))
        QAccessible::deleteAccessibleInterface(id);
    accessibleRows_.clear();
}

// Assistive tools hear of the current row as the focused child: the row
// it is shown on.
void StoreTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    if (!QAccessible::isActive() || !hasFocus()) return;
    const int row = rowOfIndex(current);
    if (row < 0) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

// ---- painting

void StoreTreeView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    if (rows_.count() == 0 || !itemDelegate()) return;
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    const int height = rowHeight();
    const QRect area = event->rect();
    const int first = topRow() + std::max(0, area.top()) / height;
    const int last = std::min(rows_.count() - 1, topRow() + std::max(0, area.bottom()) / height);
    for (int row = first; row <= last; ++row) drawRow(painter, base, row);
}

// As a QTreeView paints a row: the style's row panel behind the branch
// marks (selected with the row where the style selects the decoration too)
// and behind the item, the branch marks, then the item by its delegate.
void StoreTreeView::drawRow(QPainter& painter, const QStyleOptionViewItem& base, int row) const {
    const compare::TreeStore& store = model_->store();
    const NodeId node = rows_.node(row);
    const QModelIndex index = model_->indexOf(node);
    const int height = rowHeight();
    const int y = (row - topRow()) * height;
    const int x = -horizontalOffset();
    const int width = columnWidth(0);
    const int indent = kIndent * (rows_.depth(row) + 1);
    const bool selected = selectionModel()->isSelected(index);

    QStyleOptionViewItem option = base;
    option.state |= (rows_.isOpen(node) ? QStyle::State_Open : QStyle::State_None) |
                    (store.childCount(node) > 0 ? QStyle::State_Children : QStyle::State_None) |
                    (rows_.hasNextSibling(node) ? QStyle::State_Sibling : QStyle::State_None);
    option.showDecorationSelected = true;  // whole rows are selected
    option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
    if (selected) option.state |= QStyle::State_Selected;
    if (hasFocus() && currentIndex() == index) option.state |= QStyle::State_HasFocus;
    option.state.setFlag(QStyle::State_MouseOver, hover_ == index);
    if (option.state & QStyle::State_Enabled) {
        if (!(model_->flags(index) & Qt::ItemIsEnabled)) {
            option.state &= ~QStyle::State_Enabled;
            option.palette.setCurrentColorGroup(QPalette::Disabled);
        } else {
            option.palette.setCurrentColorGroup(
                (option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive);
        }
    }

    const QRect branches(x, y, indent, height);
    const QRect item(x + indent, y, width - indent, height);
    option.rect = branches;
    option.showDecorationSelected =
        style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, &option, this) != 0;
    style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
    const QStyle::State state = option.state;
    option.state &= ~QStyle::State_Selected;
    option.rect = item;
    style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
    option.state = state;
    option.showDecorationSelected = true;
    drawBranches(painter, base, branches, row, selected);
    option.rect = item;
    itemDelegateForIndex(index)->paint(&painter, option, index);
}

// The node's own mark (open, closed, or none for a leaf) at the right of
// its indentation, and to the left of it one for each node above it (a
// line on to a later sibling, where the style draws lines).
void StoreTreeView::drawBranches(QPainter& painter, const QStyleOptionViewItem& base,
                                 const QRect& rect, int row, bool selected) const {
    const compare::TreeStore& store = model_->store();
    NodeId node = rows_.node(row);
    QStyleOptionViewItem option = base;
    QStyle::State extra = QStyle::State_None;
    if (isEnabled()) extra |= QStyle::State_Enabled;
    if (hasFocus()) extra |= QStyle::State_Active;
    if (selected) extra |= QStyle::State_Selected;
    const bool mouseOver =
        (base.showDecorationSelected && hover_.isValid() && model_->nodeOf(hover_) == node) ||
        hoverBranch_ == row;
    QRect mark(rect.right() + 1 - kIndent, rect.top(), kIndent, rect.height());
    option.rect = mark;
    option.state = QStyle::State_Item | extra |
                   (rows_.hasNextSibling(node) ? QStyle::State_Sibling : QStyle::State_None) |
                   (store.childCount(node) > 0 ? QStyle::State_Children : QStyle::State_None) |
                   (rows_.isOpen(node) ? QStyle::State_Open : QStyle::State_None);
    option.state.setFlag(QStyle::State_MouseOver, mouseOver);
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter, this);
    for (int level = rows_.depth(row); level > 0; --level) {
        node = store.parent(node);
        mark.moveLeft(mark.left() - kIndent);
        option.rect = mark;
        option.state =
            extra | (rows_.hasNextSibling(node) ? QStyle::State_Sibling : QStyle::State_None);
        option.state.setFlag(QStyle::State_MouseOver, mouseOver);
        style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter, this);
    }
}

// ---- the store's state and the column

void StoreTreeView::applyStoreState() {
    const compare::TreeStore& store = model_->store();
    const int count = store.nodeCount();
    for (NodeId node = 0; node < count; ++node) {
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

// A row's width without its indentation: its text in the view's font, and
// what the delegate adds beside it.
int StoreTreeView::measureRow(NodeId node) {
    if (besideText_ < 0) besideText_ = measureBesideText();
    if (!textWidths_) textWidths_.emplace(font());
    return qCeil(textWidths_->textWidth(model_->store().textView(node))) + besideText_;
}

int StoreTreeView::measureBesideText() {
    const QModelIndex sample = model_->index(0, 0);
    if (!sample.isValid() || !itemDelegateForIndex(sample)) return 0;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int hint = itemDelegateForIndex(sample)->sizeHint(option, sample).width();
    TreeTextWidth widths(font());
    const int text = qCeil(widths.textWidth(model_->store().textView(model_->nodeOf(sample))));
    return std::max(0, hint - text) + kRoundingSlack;
}

void StoreTreeView::changeEvent(QEvent* event) {
    QAbstractItemView::changeEvent(event);
    if (event->type() == QEvent::FontChange && !TreeTextWidth::summable(font())) {
        // A font set whole: keep it, unkerned (this comes back as a change).
        QFont unkerned = font();
        unkerned.setKerning(false);
        unkerned.setStyleStrategy(
            QFont::StyleStrategy(unkerned.styleStrategy() | QFont::PreferNoShaping));
        if (TreeTextWidth::summable(unkerned)) {
            setFont(unkerned);
            return;
        }
    }
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        besideText_ = -1;
        rowHeight_ = -1;
        textWidths_.reset();
        widths_->remeasure();
        rowsChanged();
    }
}

}  // namespace compareforms
