#pragma once

#include <cstdint>
#include <vector>

#include "compare/core/TreeStore.h"

namespace compareforms {

// The rows a tree view shows, top to bottom, in one flat array, and which
// nodes are open. A row is a node and its depth, with nothing that points
// at other rows, so that opening a node puts every row it shows (its open
// descendants' rows too) into the array with one insertion, and closing it
// takes them out with one erasure: either costs one move of the rows below
// plus the rows shown or hidden, however many of them are open nodes.
//
// Any node can be open, a leaf too, and a node keeps its state while one
// above it is closed: it shows its rows again when that one opens. The rows
// under each node (as they would be shown were it shown) are counted, so a
// node's row is found from its siblings' counts without looking through the
// array.
class ShownRows {
public:
    // The store is not owned and must outlive this.
    explicit ShownRows(const compare::TreeStore& store);

    // A new tree: every node closed, only the top-level rows shown.
    void reset();
    // No rows, while the store is being rebuilt.
    void clear();

    int count() const { return static_cast<int>(rows_.size()); }
    compare::NodeId node(int row) const { return rows_[static_cast<std::size_t>(row)].node; }
    // 0 for a top-level row.
    int depth(int row) const { return rows_[static_cast<std::size_t>(row)].depth; }
    // The row that shows node, or -1 when a node above it is closed.
    int rowOf(compare::NodeId node) const;

    bool isOpen(compare::NodeId node) const;
    // Opens or closes one node; false when it already was.
    bool open(compare::NodeId node);
    bool close(compare::NodeId node);
    // Opens node and every node below it, leaves too, and gives those it
    // opened, each before the nodes below it.
    std::vector<compare::NodeId> openAllBelow(compare::NodeId node);
    // Whether a node has a sibling after it.
    bool hasNextSibling(compare::NodeId node) const;

private:
    struct Row {
        compare::NodeId node;
        std::int32_t depth;
    };
    bool valid(compare::NodeId node) const;
    bool shown(compare::NodeId node) const;
    int rowsUnder(compare::NodeId node) const { return under_[static_cast<std::size_t>(node)]; }
    // The rows node shows below itself when open: its children, and theirs
    // below each open one.
    std::vector<Row> subtreeRows(compare::NodeId node, int nodeDepth) const;
    // Adds delta to the rows counted under each open node above `node`, up
    // to the first closed one.
    void countAbove(compare::NodeId node, int delta);

    const compare::TreeStore& store_;
    std::vector<Row> rows_;
    std::vector<char> open_;  // by node
    // By node: the rows shown below it when it and the nodes above it are
    // open (0 for a closed node).
    std::vector<std::int32_t> under_;
    // The row last found: walking down or up the rows asks for the next one.
    mutable int lastFound_ = 0;
};

}  // namespace compareforms
