#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace compare {

using NodeId = std::int32_t;
constexpr NodeId kNoNode = -1;

// Told when a tree is about to be rebuilt and when it is done, so that a
// view over the store can reset itself once instead of once per node.
class TreeObserver {
public:
    virtual ~TreeObserver() = default;
    virtual void treeAboutToReset() = 0;
    virtual void treeReset() = 0;
};

// A compact store of tree nodes: what one tree view of the main window shows.
// The tree builders fill it; the Qt item model of the main window shows it
// without copying; the command-line front end prints it.
class TreeStore {
public:
    // Update bracket: between BeginUpdate and the matching EndUpdate the
    // observers hear nothing; EndUpdate of the outermost bracket tells them
    // the tree changed. Brackets nest.
    void BeginUpdate();
    void EndUpdate();
    bool updating() const;

    void Clear();
    // Adds a node as the last child of parent (kNoNode: at the top level).
    // A new node has image index 0, selected index 0, and is collapsed.
    NodeId AddChild(NodeId parent, const QString& text);
    void SetImageIndex(NodeId node, int index);
    void SetSelectedIndex(NodeId node, int index);
    void Expand(NodeId node);
    void Collapse(NodeId node);
    // The first top-level node, or kNoNode when the tree is empty.
    NodeId FirstNode() const;
    // Asks the view to scroll node into sight (remembered until the next Clear).
    void MakeVisible(NodeId node);

    // Reading.
    int nodeCount() const;
    int childCount(NodeId parent) const;  // kNoNode: top-level count
    NodeId child(NodeId parent, int row) const;
    NodeId parent(NodeId node) const;
    int row(NodeId node) const;  // position among its siblings
    QString text(NodeId node) const;
    int imageIndex(NodeId node) const;
    int selectedIndex(NodeId node) const;
    bool expanded(NodeId node) const;
    NodeId visibleNode() const;

    void addObserver(TreeObserver* observer);  // not owned; must outlive the store or be removed
    void removeObserver(TreeObserver* observer);

private:
    // (implementation: compact arrays; see TreeStore.cpp)
};

}  // namespace compare
