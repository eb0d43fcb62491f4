#pragma once

#include <QAbstractItemModel>

#include "compare/core/TreeStore.h"

namespace compareforms {

class NodeImageList;

// A read-only item model over one TreeStore, without copying it: a node's
// id is the index's internal id. The store tells the model when it is about
// to be rebuilt and when it is done, and the model resets once per build.
class TreeStoreModel : public QAbstractItemModel, private compare::TreeObserver {
    Q_OBJECT
public:
    // Neither is owned: both must outlive the model.
    TreeStoreModel(compare::TreeStore& store, const NodeImageList& images,
                   QObject* parent = nullptr);
    ~TreeStoreModel() override;

    compare::TreeStore& store() const { return store_; }
    compare::NodeId nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(compare::NodeId node) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // In a difference tree, the lines of a line diff (a query's SQL, a
    // module's code) are coloured: added lines green, removed ones red (on
    // a tinted background and in a darker ink, so that they are told apart
    // by more than their first character), hunk heads violet; a tool tip
    // names each. Off for structure trees, whose lines are the text itself.
    void setMarksDiffLines(bool marks) { marksDiffLines_ = marks; }
    // What a line of a line diff is, by its first character.
    enum class DiffLine { None, Added, Removed, Hunk };
    DiffLine diffLineOf(compare::NodeId node) const;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // After the model has reset to a rebuilt tree.
    void storeRebuilt();

private:
    void treeAboutToReset() override;
    void treeReset() override;

    compare::TreeStore& store_;
    const NodeImageList& images_;
    bool resetting_ = false;
    bool marksDiffLines_ = false;
};

}  // namespace compareforms
