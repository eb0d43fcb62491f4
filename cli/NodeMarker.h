#pragma once

#include <QString>

#include "compare/core/TreeStore.h"

namespace cli {

enum class TreeKind { Structure, Differences };

// What a node's picture means in its kind of tree, as a word for printing:
// "database", "group", "table", "query", "field", "property" (and "index",
// "key", "relationship", "link", "sql") in a structure tree; "database",
// "missing table", "table", "missing field", "changed field", "difference"
// (and "group", "missing index", "changed index", ... "sql") in a
// difference tree.
QString nodeMarker(const compare::TreeStore& tree, compare::NodeId node, TreeKind kind);

}  // namespace cli
