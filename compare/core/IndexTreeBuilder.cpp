#include "compare/core/IndexTreeBuilder.h"

#include "compare/core/IndexComparer.h"
#include "compare/core/ObjectTreeNodes.h"
#include "compare/core/TreeBuilder.h"

namespace compare {

namespace {

// The node of a table in a difference tree, added when the tree has none;
// `tables` holds the tree's table nodes by case-folded name.
NodeId tableNode(TreeStore& tree, NodeId root, QHash<QString, NodeId>& tables,
                 const QString& table) {
    const QString key = table.toCaseFolded();
    const auto known = tables.constFind(key);
    if (known != tables.constEnd()) return *known;
    const NodeId node = tree.AddChild(root, table, kImageTable);
    TreeBuilder::SetNodeImage(tree, node, kImageTable);
    tables.insert(key, node);
    return node;
}

}  // namespace

void IndexTreeBuilder::ShowDifferences(const ObjectComparison& c, bool sourceSide,
                                       TreeStore& tree) {
    const NodeId root = ObjectTreeNodes::root(tree);
    if (root == kNoNode) return;
    QHash<QString, NodeId> tables = ObjectTreeNodes::childrenByName(tree, root, kImageTable);
    ObjectTreeNodes::forSide(c, schema::kObjectIndexes, sourceSide, [&](const ObjectDifference& d) {
        const bool targetNames = !sourceSide && d.presence == ObjectDifference::Presence::Changed;
        ObjectTreeNodes::addDifference(
            tree, tableNode(tree, root, tables, targetNames ? d.targetTable : d.table), d,
            sourceSide, d.primary ? kImageKey : kImageIndex, kImageChangedIndex);
    });
}

}  // namespace compare

namespace compare {

void IndexTreeBuilder::ShowStructure(const schema::SchemaObjects& objects, TreeStore& tree) {
    const NodeId root = ObjectTreeNodes::root(tree);
    if (root == kNoNode || tree.childCount(root) == 0) return;
    const QHash<QString, NodeId> tables =
        ObjectTreeNodes::childrenByName(tree, tree.child(root, 0), kImageTable);
    for (const schema::SchemaTableIndexes& t : objects.indexes) {
        const NodeId table = tables.value(t.table.toCaseFolded(), kNoNode);
        if (table == kNoNode) continue;
        for (const schema::SchemaIndex& x : t.indexes) {
            const NodeId node =
                ObjectTreeNodes::add(tree, table, x.name, x.primary ? kImageKey : kImageIndex);
            QStringList flags;
            const std::pair<bool, const char*> named[] = {{x.primary, "primary"},
                                                          {x.unique, "unique"},
                                                          {x.ignoreNulls, "ignoreNulls"},
                                                          {x.required, "required"},
                                                          {x.foreign, "foreign"}};
            for (const auto& [on, name] : named) {
                if (on) flags << QLatin1String(name);
            }
            QStringList lines{QStringLiteral("fields: ") + IndexComparer::fieldsText(x)};
            if (!flags.isEmpty()) lines << flags.join(QStringLiteral(", "));
            ObjectTreeNodes::addLines(tree, node, lines, kImagePropertyLine);
        }
    }
}

}  // namespace compare
