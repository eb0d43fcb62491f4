#include "compare/core/QueryTreeBuilder.h"

#include "compare/core/ObjectTreeNodes.h"
#include "compare/core/TreeBuilder.h"

namespace compare {

namespace {

const QString kViews = QStringLiteral("Views");
const QString kQueries = QStringLiteral("Queries");

}  // namespace

void QueryTreeBuilder::ShowDifferences(const ObjectComparison& c, bool sourceSide,
                                       TreeStore& tree) {
    if (ObjectTreeNodes::root(tree) == kNoNode) return;
    // The select queries first, under "Views", then the others; each as
    // this side's type has it.
    for (const bool selects : {true, false}) {
        NodeId group = kNoNode;
        ObjectTreeNodes::forSide(
            c, schema::kObjectQueries, sourceSide, [&](const ObjectDifference& d) {
                if ((sourceSide ? d.sourceSelect : d.targetSelect) != selects) return;
                if (group == kNoNode)
                    group = ObjectTreeNodes::addGroup(tree, selects ? kViews : kQueries);
                ObjectTreeNodes::addDifference(tree, group, d, sourceSide, kImageQuery,
                                               kImageChangedQuery);
            });
    }
}

void QueryTreeBuilder::ShowStructure(const schema::SchemaObjects& objects, TreeStore& tree) {
    const NodeId root = ObjectTreeNodes::root(tree);
    if (root == kNoNode) return;
    // "Views" lists the select queries, a group "Queries" after it every
    // other one; each query with its type and SQL, a node a line. Row
    // sources (~sq_...) are left out.
    const NodeId views = ObjectTreeNodes::find(tree, root, kViews, kImageDatabase);
    if (views == kNoNode) return;
    QHash<QString, NodeId> viewNodes = ObjectTreeNodes::childrenByName(tree, views, kImageTable);
    NodeId others = kNoNode;
    for (const schema::SchemaQuery& q : objects.queries) {
        NodeId node = kNoNode;
        if (q.type == schema::SchemaQuery::kSelect) {
            node = viewNodes.value(q.name.toCaseFolded(), kNoNode);
            if (node == kNoNode) {
                if (q.system) continue;
                node = ObjectTreeNodes::add(tree, views, q.name, kImageTable);
                viewNodes.insert(q.name.toCaseFolded(), node);
            }
        } else {
            if (q.system) continue;
            if (others == kNoNode) others = ObjectTreeNodes::addGroup(tree, kQueries);
            node = ObjectTreeNodes::add(tree, others, q.name, kImageTable);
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
            ObjectTreeNodes::addLines(tree, node, q.sql, kImageSqlLine);
        }
    }
}

}  // namespace compare
