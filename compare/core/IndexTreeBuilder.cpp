#include "compare/core/IndexTreeBuilder.h"

#include "compare/core/IndexComparer.h"
#include "compare/core/ObjectTreeNodes.h"
#include "compare/core/TreeBuilder.h"

namespace compare {

namespace {

NodeId tableNode(TreeStore& tree, NodeId root, const QString& table) {
    for (int i = 0; i < tree.childCount(root); ++i) {
        const NodeId node = tree.child(root, i);
        if (tree.imageIndex(node) == kImageTable &&
            tree.textView(node).compare(table, Qt::CaseInsensitive) == 0) {
            return node;
        }
    }
    const NodeId node = tree.AddChild(root, table, kImageTable);
    TreeBuilder::SetNodeImage(tree, node, kImageTable);
    return node;
}

}  // namespace

void IndexTreeBuilder::ShowDifferences(const ObjectComparison& c, bool sourceSide,
                                       TreeStore& tree) {
    const NodeId root = ObjectTreeNodes::root(tree);
    if (root == kNoNode) return;
    ObjectTreeNodes::forSide(c, schema::kObjectIndexes, sourceSide, [&](const ObjectDifference& d) {
        const bool targetNames = !sourceSide && d.presence == ObjectDifference::Presence::Changed;
        ObjectTreeNodes::addDifference(tree,
                                       tableNode(tree, root, targetNames ? d.targetTable : d.table),
                                       d, sourceSide, kImageIndex, kImageChangedIndex);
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
