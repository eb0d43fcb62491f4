#include "compare/core/QueryTreeBuilder.h"

#include "compare/core/ObjectTreeNodes.h"
#include "compare/core/TreeBuilder.h"

namespace compare {

void QueryTreeBuilder::ShowDifferences(const ObjectComparison& c, bool sourceSide,
                                       TreeStore& tree) {
    if (ObjectTreeNodes::root(tree) == kNoNode) return;
    NodeId group = kNoNode;
    ObjectTreeNodes::forSide(c, schema::kObjectQueries, sourceSide, [&](const ObjectDifference& d) {
        if (group == kNoNode) group = ObjectTreeNodes::addGroup(tree, QStringLiteral("Queries"));
        ObjectTreeNodes::addDifference(tree, group, d, sourceSide, kImageQuery, kImageChangedQuery);
    });
}

}  // namespace compare

namespace compare {

void QueryTreeBuilder::ShowStructure(const schema::SchemaObjects& objects, TreeStore& tree) {
    const NodeId root = ObjectTreeNodes::root(tree);
    if (root == kNoNode) return;
    // "Views" lists the select queries; the others join them, each query
    // with its SQL, a node a line. Row sources (~sq_...) are left out.
    const NodeId views = ObjectTreeNodes::find(tree, root, QStringLiteral("Views"), kImageDatabase);
    if (views == kNoNode) return;
    QHash<QString, NodeId> viewNodes = ObjectTreeNodes::childrenByName(tree, views, kImageTable);
    for (const schema::SchemaQuery& q : objects.queries) {
        NodeId node = viewNodes.value(q.name.toCaseFolded(), kNoNode);
        if (node == kNoNode) {
            if (q.system) continue;
            node = ObjectTreeNodes::add(tree, views, q.name, kImageTable);
            viewNodes.insert(q.name.toCaseFolded(), node);
        }
        const QString type = schema::SchemaQuery::typeName(q.type);
        ObjectTreeNodes::add(
            tree, node,
            QStringLiteral("type: ") + (type.isEmpty() ? QString::number(q.type) : type),
            kImagePropertyLine);
        if (!q.failure.isEmpty()) {
            ObjectTreeNodes::add(tree, node, QStringLiteral("error: ") + q.failure,
                                 kImagePropertyLine);
        } else if (!q.sql.isEmpty()) {
            ObjectTreeNodes::addLines(tree, node, QStringView(q.sql), kImageSqlLine);
        }
    }
}

}  // namespace compare
