#include "compare/forms/OpenRowWidths.h"

#include <utility>

namespace compareforms {

using compare::kNoNode;
using compare::NodeId;

namespace {
constexpr int kUnmeasured = -1;
}

OpenRowWidths::OpenRowWidths(const compare::TreeStore& store, Measure measure)
    : store_(store), measure_(std::move(measure)) {}

void OpenRowWidths::setIndentation(int perLevel, bool rootIndented) {
    if (perLevel == indent_ && rootIndented == rootIndented_) return;
    indent_ = perLevel;
    rootIndented_ = rootIndented;
    remeasure();
}

void OpenRowWidths::reset() {
    open_.assign(static_cast<std::size_t>(store_.nodeCount()), 0);
    remeasure();
}

void OpenRowWidths::remeasure() {
    widths_.assign(static_cast<std::size_t>(store_.nodeCount()), kUnmeasured);
    measured_ = 0;
    open_.resize(widths_.size(), 0);
    shownWidths_.clear();
    countRowsUnder(kNoNode, -1, +1);
}

bool OpenRowWidths::isOpen(NodeId node) const {
    return node >= 0 && static_cast<std::size_t>(node) < open_.size() &&
           open_[static_cast<std::size_t>(node)] != 0;
}

bool OpenRowWidths::shown(NodeId node) const {
    for (NodeId up = store_.parent(node); up != kNoNode; up = store_.parent(up)) {
        if (!isOpen(up)) return false;
    }
    return true;
}

int OpenRowWidths::depth(NodeId node) const {
    int d = 0;
    for (NodeId up = store_.parent(node); up != kNoNode; up = store_.parent(up)) ++d;
    return d;
}

void OpenRowWidths::opened(NodeId node) {
    if (node < 0 || static_cast<std::size_t>(node) >= open_.size() || isOpen(node)) return;
    open_[static_cast<std::size_t>(node)] = 1;
    if (shown(node)) countRowsUnder(node, depth(node), +1);
}

void OpenRowWidths::closed(NodeId node) {
    if (!isOpen(node)) return;
    if (shown(node)) countRowsUnder(node, depth(node), -1);
    open_[static_cast<std::size_t>(node)] = 0;
}

int OpenRowWidths::rowWidth(NodeId node, int nodeDepth) {
    int& width = widths_[static_cast<std::size_t>(node)];
    if (width == kUnmeasured) {
        width = measure_(node);
        ++measured_;
    }
    return width + indent_ * (nodeDepth + (rootIndented_ ? 1 : 0));
}

void OpenRowWidths::count(int width, int sign) {
    const auto it = shownWidths_.try_emplace(width, 0).first;
    it->second += sign;
    if (it->second <= 0) shownWidths_.erase(it);
}

// Depth-first over the rows shown under `node` (kNoNode: the top level,
// depth -1), without recursion: trees may be deep.
void OpenRowWidths::countRowsUnder(NodeId node, int nodeDepth, int sign) {
    struct Level {
        NodeId parent;
        int depth;
        int next;
    };
    std::vector<Level> stack{{node, nodeDepth + 1, 0}};
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next >= store_.childCount(level.parent)) {
            stack.pop_back();
            continue;
        }
        const NodeId child = store_.child(level.parent, level.next++);
        const int childDepth = level.depth;
        count(rowWidth(child, childDepth), sign);
        if (isOpen(child)) stack.push_back({child, childDepth + 1, 0});
    }
}

int OpenRowWidths::widest() const {
    return shownWidths_.empty() ? 0 : shownWidths_.rbegin()->first;
}

}  // namespace compareforms
