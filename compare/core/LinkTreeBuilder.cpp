#include "compare/core/LinkTreeBuilder.h"

#include "compare/core/ObjectTreeNodes.h"
#include "compare/core/TreeBuilder.h"

namespace compare {

void LinkTreeBuilder::ShowDifferences(const ObjectComparison& c, bool sourceSide, TreeStore& tree) {
    if (ObjectTreeNodes::root(tree) == kNoNode) return;
    NodeId group = kNoNode;
    ObjectTreeNodes::forSide(c, schema::kObjectLinks, sourceSide, [&](const ObjectDifference& d) {
        if (group == kNoNode)
            group = ObjectTreeNodes::addGroup(tree, QStringLiteral("Linked Tables"));
        ObjectTreeNodes::addDifference(tree, group, d, sourceSide, kImageLink, kImageChangedLink);
    });
}

}  // namespace compare

namespace compare {

void LinkTreeBuilder::ShowStructure(const schema::SchemaObjects& objects, TreeStore& tree) {
    if (ObjectTreeNodes::root(tree) == kNoNode || objects.links.empty()) return;
    const NodeId group = ObjectTreeNodes::addGroup(tree, QStringLiteral("Linked Tables"));
    for (const schema::SchemaLink& l : objects.links) {
        const NodeId node = ObjectTreeNodes::add(tree, group, l.name, kImageLink);
        QStringList lines{QStringLiteral("kind: ") + l.kind()};
        if (!l.odbc) lines << QStringLiteral("database: ") + l.database;
        lines << QStringLiteral("sourceTable: ") + l.sourceTable
              << QStringLiteral("connect: ") + l.connect;
        ObjectTreeNodes::addLines(tree, node, lines, kImagePropertyLine);
    }
}

}  // namespace compare
