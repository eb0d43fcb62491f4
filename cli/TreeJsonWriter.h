#pragma once

#include <QString>
#include <QTextStream>

#include "cli/NodeMarker.h"
#include "compare/core/ObjectComparison.h"
#include "compare/core/TreeStore.h"

namespace cli {

// Writes trees as one JSON document:
//   {"trees": [{"title": ..., "nodes": [{"text": ..., "image": 0,
//               "marker": ..., "children": [...]}]}],
//    "objects": {...}, "different": bool}
// "objects", when deeper objects were compared: {"compared": [kinds],
//   "unknown": {"source": [kinds], "target": [kinds]}, "differences":
//   [{"kind": "index"|"relationship"|"link"|"query", "table": text|null,
//     "name": ..., "change": "only in source"|"only in target"|"changed",
//     "what": text|null, "source": text|null, "target": text|null}]}
// with one record per changed property (a query's SQL: both texts whole).
// Nodes are streamed as they are visited, so a large tree costs no copy.
class TreeJsonWriter {
public:
    explicit TreeJsonWriter(QTextStream& out) : out_(out) {}

    void begin();
    void writeTree(const QString& title, const compare::TreeStore& tree, TreeKind kind);
    void writeObjects(const compare::ObjectComparison& c);
    void end(bool different);

private:
    void writeNode(const compare::TreeStore& tree, compare::NodeId node, TreeKind kind);
    void writeString(QStringView text);
    void writeKinds(schema::ObjectKinds kinds);

    QTextStream& out_;
    bool firstTree_ = true;
    bool objectsWritten_ = false;  // the trees' list is closed
};

}  // namespace cli
