#pragma once

#include <QString>
#include <QTextStream>

#include "cli/NodeMarker.h"
#include "compare/core/TreeStore.h"

namespace cli {

// Prints a tree as its heading followed by one line per node, depth first:
// two blanks per level, the marker in brackets, then the text. Control
// characters in a text (line breaks of a description, say) are written as
// escapes (\n, \r, \t, \xHH), so every node stays on one line.
class TreeTextWriter {
public:
    explicit TreeTextWriter(QTextStream& out) : out_(out) {}

    void write(const QString& heading, const compare::TreeStore& tree, TreeKind kind);

private:
    void writeNode(const compare::TreeStore& tree, compare::NodeId node, int depth, TreeKind kind);

    QTextStream& out_;
    QString indent_;  // spaces, at least as many as the deepest node's
};

}  // namespace cli
