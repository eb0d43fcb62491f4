#pragma once

#include <QString>
#include <QTextStream>

#include "cli/NodeMarker.h"
#include "compare/core/TreeStore.h"

namespace cli {

// Writes trees as one JSON document:
//   {"trees": [{"title": ..., "nodes": [{"text": ..., "image": 0,
//               "marker": ..., "children": [...]}]}], "different": bool}
// Nodes are streamed as they are visited, so a large tree costs no copy.
class TreeJsonWriter {
public:
    explicit TreeJsonWriter(QTextStream& out) : out_(out) {}

    void begin();
    void writeTree(const QString& title, const compare::TreeStore& tree, TreeKind kind);
    void end(bool different);

private:
    void writeNode(const compare::TreeStore& tree, compare::NodeId node, TreeKind kind);
    void writeString(QStringView text);

    QTextStream& out_;
    bool firstTree_ = true;
};

}  // namespace cli
