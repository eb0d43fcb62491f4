#include "compare/forms/TreeStoreModel.h"

#include <QBrush>
#include <QColor>

#include "compare/core/TreeBuilder.h"
#include "compare/forms/NodeImageList.h"

namespace compareforms {

using compare::kNoNode;
using compare::NodeId;

TreeStoreModel::TreeStoreModel(compare::TreeStore& store, const NodeImageList& images,
                               QObject* parent)
    : QAbstractItemModel(parent), store_(store), images_(images) {
    store_.addObserver(this);
}

TreeStoreModel::~TreeStoreModel() {
    store_.removeObserver(this);
}

NodeId TreeStoreModel::nodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<NodeId>(index.internalId()) : kNoNode;
}

QModelIndex TreeStoreModel::indexOf(NodeId node) const {
    if (node == kNoNode || node < 0 || node >= store_.nodeCount()) return {};
    return createIndex(store_.row(node), 0, static_cast<quintptr>(node));
}

QModelIndex TreeStoreModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0 || (parent.isValid() && parent.column() != 0)) return {};
    const NodeId node = store_.child(nodeOf(parent), row);
    if (node == kNoNode) return {};
    return createIndex(row, 0, static_cast<quintptr>(node));
}

QModelIndex TreeStoreModel::parent(const QModelIndex& child) const {
    const NodeId node = nodeOf(child);
    if (node == kNoNode) return {};
    return indexOf(store_.parent(node));
}

int TreeStoreModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != 0) return 0;
    return store_.childCount(nodeOf(parent));
}

int TreeStoreModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool TreeStoreModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

QVariant TreeStoreModel::data(const QModelIndex& index, int role) const {
    const NodeId node = nodeOf(index);
    if (node == kNoNode) return {};
    switch (role) {
        case Qt::DisplayRole:
            return store_.text(node);
        case Qt::DecorationRole:
            return images_.icon(store_.imageIndex(node));
        case Qt::BackgroundRole:
            switch (diffLineOf(node)) {
                case DiffLine::Added:
                    return QBrush(QColor(0xe6, 0xff, 0xec));
                case DiffLine::Removed:
                    return QBrush(QColor(0xff, 0xeb, 0xe9));
                default:
                    return {};
            }
        case Qt::ForegroundRole:
            switch (diffLineOf(node)) {
                case DiffLine::Added:
                    return QBrush(QColor(0x11, 0x63, 0x29));
                case DiffLine::Removed:
                    return QBrush(QColor(0x82, 0x07, 0x1e));
                case DiffLine::Hunk:
                    return QBrush(QColor(0x66, 0x39, 0xba));
                default:
                    return {};
            }
        case Qt::ToolTipRole:
            switch (diffLineOf(node)) {
                case DiffLine::Added:
                    return QStringLiteral("Added line");
                case DiffLine::Removed:
                    return QStringLiteral("Removed line");
                default:
                    return {};
            }
        default:
            return {};
    }
}

TreeStoreModel::DiffLine TreeStoreModel::diffLineOf(NodeId node) const {
    if (!marksDiffLines_) return DiffLine::None;
    const int image = store_.imageIndex(node);
    if (image != compare::kImageSqlLine && image != compare::kImageCodeLine) return DiffLine::None;
    const QStringView text = store_.textView(node);
    if (text.startsWith(u'+')) return DiffLine::Added;
    if (text.startsWith(u'-')) return DiffLine::Removed;
    if (text.startsWith(u"@@")) return DiffLine::Hunk;
    return DiffLine::None;
}

Qt::ItemFlags TreeStoreModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TreeStoreModel::treeAboutToReset() {
    if (resetting_) return;
    resetting_ = true;
    beginResetModel();
}

void TreeStoreModel::treeReset() {
    if (!resetting_) return;
    resetting_ = false;
    endResetModel();
    emit storeRebuilt();
}

}  // namespace compareforms
