#pragma once

#include <functional>
#include <map>
#include <vector>

#include "compare/core/TreeStore.h"

namespace compareforms {

// The widths of the rows a tree view shows, kept up to date as nodes open
// and close, so that the view's one column can be as wide as its widest
// shown row without measuring every shown row again on each change. A row
// is measured once (the first time it is shown after a reset); opening a
// node counts the rows it shows, closing one uncounts the rows it hides,
// each in time proportional to those rows.
class OpenRowWidths {
public:
    // A row's width without its indentation.
    using Measure = std::function<int(compare::NodeId node)>;

    // The store is not owned and must outlive this.
    OpenRowWidths(const compare::TreeStore& store, Measure measure);

    // Indentation per level, and whether top-level rows are indented too
    // (the view decorates its root).
    void setIndentation(int perLevel, bool rootIndented);

    // A new tree: every node closed, only the top-level rows shown.
    void reset();
    // Measures the shown rows afresh (a new font or style), keeping which
    // nodes are open.
    void remeasure();

    void opened(compare::NodeId node);
    void closed(compare::NodeId node);
    bool isOpen(compare::NodeId node) const;

    // The widest shown row with its indentation (0 with no rows).
    int widest() const;
    // Rows measured since the last reset or remeasure.
    int rowsMeasured() const { return measured_; }

private:
    bool shown(compare::NodeId node) const;
    int depth(compare::NodeId node) const;
    int rowWidth(compare::NodeId node, int depth);
    // Counts (sign +1) or uncounts (-1) the rows shown under an open node.
    void countRowsUnder(compare::NodeId node, int depth, int sign);
    void count(int width, int sign);

    const compare::TreeStore& store_;
    Measure measure_;
    int indent_ = 0;
    bool rootIndented_ = true;
    std::vector<int> widths_;         // by node; -1 before it is measured
    std::vector<char> open_;          // by node
    std::map<int, int> shownWidths_;  // width with indentation -> rows shown
    int measured_ = 0;
};

}  // namespace compareforms
