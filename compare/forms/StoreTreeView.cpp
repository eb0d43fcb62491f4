#include "compare/forms/StoreTreeView.h"

#include <QEvent>
#include <QHeaderView>
#include <QTimer>
#include <QtMath>
#include <algorithm>

#include "compare/forms/NodeImageList.h"
#include "compare/forms/OpenRowWidths.h"
#include "compare/forms/TreeStoreModel.h"
#include "compare/forms/TreeTextWidth.h"

namespace compareforms {

namespace {
constexpr int kIndent = 19;
// A pixel to spare against rounding between our measure and the delegate's.
constexpr int kRoundingSlack = 1;
}  // namespace

StoreTreeView::StoreTreeView(compare::TreeStore& store, const NodeImageList& images,
                             QWidget* parent)
    : QTreeView(parent),
      model_(std::make_unique<TreeStoreModel>(store, images)),
      widths_(std::make_unique<OpenRowWidths>(
          store, [this](compare::NodeId node) { return measureRow(node); })) {
    setModel(model_.get());
    // Rows are painted without kerning, so that a row's width is the sum of
    // its characters' advances (TreeTextWidth): shaping half a million rows
    // to measure them took seconds.
    setFont(TreeTextWidth::unshaped());
    setHeaderHidden(true);
    setFrameShape(QFrame::NoFrame);
    setIndentation(kIndent);
    setIconSize(QSize(NodeImageList::kSize, NodeImageList::kSize));
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lines are shown whole: the one column is as wide as the widest shown
    // line (all of them, not a sample), and a horizontal scroll bar appears
    // when that is wider than the view. The widths are kept per row as
    // nodes open and close (OpenRowWidths), not measured again on each
    // change: with many rows open that took seconds.
    setTextElideMode(Qt::ElideNone);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    widths_->setIndentation(indentation(), rootIsDecorated());
    widths_->reset();
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        widths_->opened(model_->nodeOf(index));
        columnChanged();
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        widths_->closed(model_->nodeOf(index));
        columnChanged();
    });
    connect(model_.get(), &QAbstractItemModel::modelReset, this, [this] {
        textWidths_.reset();
        widths_->reset();
        columnChanged();
    });
    connect(model_.get(), &TreeStoreModel::storeRebuilt, this, &StoreTreeView::applyStoreState);
    columnChanged();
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

// A row's width without its indentation: its text in the view's font, and
// what the delegate adds beside it.
int StoreTreeView::measureRow(compare::NodeId node) {
    if (besideText_ < 0) besideText_ = measureBesideText();
    if (!textWidths_) textWidths_.emplace(font());
    return qCeil(textWidths_->textWidth(model_->store().textView(node))) + besideText_;
}

int StoreTreeView::measureBesideText() {
    const QModelIndex sample = model_->index(0, 0);
    if (!sample.isValid()) return 0;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int hint = itemDelegateForIndex(sample)->sizeHint(option, sample).width();
    TreeTextWidth widths(font());
    const int text = qCeil(widths.textWidth(model_->store().textView(model_->nodeOf(sample))));
    return std::max(0, hint - text) + kRoundingSlack;
}

// The column is fitted once the view lays itself out again, or at the next
// turn of the event loop, whichever comes first: opening everything opens
// thousands of nodes one by one.
void StoreTreeView::columnChanged() {
    if (fitPending_) return;
    fitPending_ = true;
    QMetaObject::invokeMethod(this, &StoreTreeView::fitColumn, Qt::QueuedConnection);
}

void StoreTreeView::fitColumn() {
    if (!fitPending_) return;
    fitPending_ = false;
    const int widest = widths_->widest();
    if (header()->sectionSize(0) != widest) header()->resizeSection(0, widest);
}

void StoreTreeView::updateGeometries() {
    fitColumn();
    QTreeView::updateGeometries();
}

void StoreTreeView::changeEvent(QEvent* event) {
    QTreeView::changeEvent(event);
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
        textWidths_.reset();
        widths_->remeasure();
        columnChanged();
    }
}

}  // namespace compareforms
