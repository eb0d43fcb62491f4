#include "compare/forms/ShownRows.h"

#include <algorithm>

namespace compareforms {

using compare::kNoNode;
using compare::NodeId;

ShownRows::ShownRows(const compare::TreeStore& store) : store_(store) {}

void ShownRows::clear() {
    rows_.clear();
    open_.clear();
    under_.clear();
    lastFound_ = 0;
}

void ShownRows::reset() {
    const auto nodes = static_cast<std::size_t>(store_.nodeCount());
    open_.assign(nodes, 0);
    under_.assign(nodes, 0);
    rows_.clear();
    const int top = store_.childCount(kNoNode);
    rows_.reserve(static_cast<std::size_t>(top));
    for (int i = 0; i < top; ++i) rows_.push_back({store_.child(kNoNode, i), 0});
    lastFound_ = 0;
}

bool ShownRows::valid(NodeId node) const {
    return node >= 0 && static_cast<std::size_t>(node) < open_.size();
}

bool ShownRows::isOpen(NodeId node) const {
    return valid(node) && open_[static_cast<std::size_t>(node)] != 0;
}

bool ShownRows::shown(NodeId node) const {
    for (NodeId up = store_.parent(node); up != kNoNode; up = store_.parent(up)) {
        if (!isOpen(up)) return false;
    }
    return true;
}

bool ShownRows::hasNextSibling(NodeId node) const {
    return store_.row(node) < store_.childCount(store_.parent(node)) - 1;
}

int ShownRows::rowOf(NodeId node) const {
    if (!valid(node)) return -1;
    // Most look-ups ask for the row last found or one next to it.
    for (const int near : {lastFound_, lastFound_ + 1, lastFound_ - 1}) {
        if (near >= 0 && near < count() && rows_[static_cast<std::size_t>(near)].node == node) {
            lastFound_ = near;
            return near;
        }
    }
    if (!shown(node)) return -1;
    // Down from the top: before each node on the way come its earlier
    // siblings with the rows under them.
    std::vector<NodeId> path;
    for (NodeId up = node; up != kNoNode; up = store_.parent(up)) path.push_back(up);
    int row = -1;
    NodeId parent = kNoNode;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const int place = store_.row(*it);
        row += 1 + place;
        for (int i = 0; i < place; ++i) row += rowsUnder(store_.child(parent, i));
        parent = *it;
    }
    lastFound_ = row;
    return row;
}

std::vector<ShownRows::Row> ShownRows::subtreeRows(NodeId node, int nodeDepth) const {
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(rowsUnder(node)));
    struct Level {
        NodeId parent;
        int next;
    };
    // Without recursion: trees may be deep.
    std::vector<Level> stack{{node, 0}};
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next >= store_.childCount(level.parent)) {
            stack.pop_back();
            continue;
        }
        const NodeId child = store_.child(level.parent, level.next++);
        rows.push_back({child, nodeDepth + static_cast<int>(stack.size())});
        if (isOpen(child)) stack.push_back({child, 0});
    }
    return rows;
}

void ShownRows::countAbove(NodeId node, int delta) {
    for (NodeId up = store_.parent(node); up != kNoNode && isOpen(up); up = store_.parent(up))
        under_[static_cast<std::size_t>(up)] += delta;
}

bool ShownRows::open(NodeId node) {
    if (!valid(node) || isOpen(node)) return false;
    int rows = 0;
    const int children = store_.childCount(node);
    for (int i = 0; i < children; ++i) rows += 1 + rowsUnder(store_.child(node, i));
    const int row = rowOf(node);
    open_[static_cast<std::size_t>(node)] = 1;
    under_[static_cast<std::size_t>(node)] = rows;
    countAbove(node, rows);
    if (row >= 0 && rows > 0) {
        const std::vector<Row> below = subtreeRows(node, depth(row));
        rows_.insert(rows_.begin() + row + 1, below.begin(), below.end());
    }
    return true;
}

bool ShownRows::close(NodeId node) {
    if (!isOpen(node)) return false;
    const int rows = rowsUnder(node);
    const int row = rowOf(node);
    if (row >= 0 && rows > 0) rows_.erase(rows_.begin() + row + 1, rows_.begin() + row + 1 + rows);
    open_[static_cast<std::size_t>(node)] = 0;
    under_[static_cast<std::size_t>(node)] = 0;
    countAbove(node, -rows);
    return true;
}

std::vector<NodeId> ShownRows::openAllBelow(NodeId node) {
    std::vector<NodeId> opened;
    if (!valid(node)) return opened;
    // The whole subtree, each node before the nodes below it.
    std::vector<NodeId> order;
    std::vector<NodeId> stack{node};
    while (!stack.empty()) {
        const NodeId next = stack.back();
        stack.pop_back();
        order.push_back(next);
        for (int i = store_.childCount(next) - 1; i >= 0; --i)
            stack.push_back(store_.child(next, i));
    }
    for (const NodeId each : order) {
        if (open_[static_cast<std::size_t>(each)] != 0) continue;
        open_[static_cast<std::size_t>(each)] = 1;
        opened.push_back(each);
    }
    const int before = rowsUnder(node);
    // Every node below is open now: a node shows all the nodes below it.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        int rows = 0;
        const int children = store_.childCount(*it);
        for (int i = 0; i < children; ++i) rows += 1 + rowsUnder(store_.child(*it, i));
        under_[static_cast<std::size_t>(*it)] = rows;
    }
    countAbove(node, rowsUnder(node) - before);
    const int row = rowOf(node);
    if (row < 0) return opened;
    // The rows shown under it before give way to the new ones in one move.
    const std::vector<Row> below = subtreeRows(node, depth(row));
    const auto first = rows_.begin() + row + 1;
    const auto kept = static_cast<std::ptrdiff_t>(
        std::min<std::size_t>(below.size(), static_cast<std::size_t>(before)));
    std::copy(below.begin(), below.begin() + kept, first);
    if (below.size() >= static_cast<std::size_t>(before))
        rows_.insert(first + kept, below.begin() + kept, below.end());
    else
        rows_.erase(first + kept, first + before);
    return opened;
}

}  // namespace compareforms
