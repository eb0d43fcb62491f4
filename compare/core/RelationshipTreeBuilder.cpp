#include "compare/core/RelationshipTreeBuilder.h"

#include "compare/core/ObjectTreeNodes.h"
#include "compare/core/RelationshipComparer.h"
#include "compare/core/TreeBuilder.h"

namespace compare {

void RelationshipTreeBuilder::ShowDifferences(const ObjectComparison& c, bool sourceSide,
                                              TreeStore& tree) {
    if (ObjectTreeNodes::root(tree) == kNoNode) return;
    NodeId group = kNoNode;
    ObjectTreeNodes::forSide(
        c, schema::kObjectRelationships, sourceSide, [&](const ObjectDifference& d) {
            if (group == kNoNode)
                group = ObjectTreeNodes::addGroup(tree, QStringLiteral("Relationships"));
            ObjectTreeNodes::addDifference(tree, group, d, sourceSide, kImageRelationship,
                                           kImageChangedRelationship);
        });
}

}  // namespace compare

namespace compare {

void RelationshipTreeBuilder::ShowStructure(const schema::SchemaObjects& objects, TreeStore& tree) {
    if (ObjectTreeNodes::root(tree) == kNoNode || objects.relationships.empty()) return;
    const NodeId group = ObjectTreeNodes::addGroup(tree, QStringLiteral("Relationships"));
    for (const schema::SchemaRelationship& r : objects.relationships) {
        const NodeId node = ObjectTreeNodes::add(tree, group, r.name, kImageRelationship);
        QStringList attributes{QStringLiteral("join: ") + r.join()};
        if (!r.enforced()) attributes << QStringLiteral("not enforced");
        if (r.cascadeUpdates()) attributes << QStringLiteral("cascadeUpdates");
        if (r.cascadeDeletes()) attributes << QStringLiteral("cascadeDeletes");
        if (r.cascadeNull()) attributes << QStringLiteral("cascadeNull");
        if (r.oneToOne()) attributes << QStringLiteral("oneToOne");
        ObjectTreeNodes::addLines(tree, node,
                                  {r.table + QStringLiteral(" -> ") + r.foreignTable,
                                   QStringLiteral("fields: ") + RelationshipComparer::fieldsText(r),
                                   attributes.join(QStringLiteral(", "))},
                                  kImagePropertyLine);
    }
}

}  // namespace compare
