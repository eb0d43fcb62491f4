#include "compare/core/MacroTreeBuilder.h"

#include "compare/core/MacroComparer.h"
#include "compare/core/ObjectTreeNodes.h"
#include "compare/core/TreeBuilder.h"
#include "schema/MacroText.h"
#include "schema/MacroTextError.h"

namespace compare {

namespace {

const QString kGroup = QStringLiteral("Macros");

// The node of a table's data macros in the group, made on first use.
NodeId tableNode(TreeStore& tree, NodeId group, const QString& table) {
    const NodeId found = ObjectTreeNodes::find(tree, group, table, kImageTable);
    return found != kNoNode ? found : ObjectTreeNodes::add(tree, group, table, kImageTable);
}

void addFailure(TreeStore& tree, NodeId node, const QString& failure) {
    ObjectTreeNodes::add(tree, node, QStringLiteral("failed: ") + failure, kImagePropertyLine);
}

}  // namespace

void MacroTreeBuilder::ShowDifferences(const ObjectComparison& c, bool sourceSide,
                                       TreeStore& tree) {
    if (ObjectTreeNodes::root(tree) == kNoNode) return;
    NodeId group = kNoNode;
    ObjectTreeNodes::forSide(c, schema::kObjectMacros, sourceSide, [&](const ObjectDifference& d) {
        if (group == kNoNode) group = ObjectTreeNodes::addGroup(tree, kGroup);
        if (d.table.isEmpty()) {
            ObjectTreeNodes::addDifference(tree, group, d, sourceSide, kImageMacro,
                                           kImageChangedMacro);
            return;
        }
        const bool targetNames = !sourceSide && d.presence == ObjectDifference::Presence::Changed;
        ObjectTreeNodes::addDifference(
            tree, tableNode(tree, group, targetNames ? d.targetTable : d.table), d, sourceSide,
            kImageDataMacro, kImageChangedDataMacro);
    });
}

void MacroTreeBuilder::ShowStructure(const schema::SchemaObjects& objects, TreeStore& tree) {
    if (ObjectTreeNodes::root(tree) == kNoNode ||
        (objects.macros.empty() && objects.dataMacros.empty())) {
        return;
    }
    const NodeId group = ObjectTreeNodes::addGroup(tree, kGroup);
    for (const schema::SchemaMacro& m : objects.macros) {
        const NodeId node = ObjectTreeNodes::add(tree, group, m.name, kImageMacro);
        if (!m.failure.isEmpty()) {
            addFailure(tree, node, m.failure);
        } else {
            ObjectTreeNodes::addLines(tree, node, MacroComparer::linesOf(m), kImageCodeLine);
        }
    }
    for (const schema::SchemaDataMacro& m : objects.dataMacros) {
        const NodeId node =
            ObjectTreeNodes::add(tree, tableNode(tree, group, m.table), m.name, kImageDataMacro);
        if (!m.failure.isEmpty()) {
            addFailure(tree, node, m.failure);
            continue;
        }
        try {
            ObjectTreeNodes::addLines(tree, node, schema::MacroText::fromXml(m.xml),
                                      kImageCodeLine);
        } catch (const schema::MacroTextError& e) {
            addFailure(tree, node, e.text());
        }
    }
}

}  // namespace compare
