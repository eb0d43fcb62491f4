#include "compare/core/MacroTreeBuilder.h"

#include "compare/core/MacroComparer.h"
#include "compare/core/ObjectTreeNodes.h"
#include "compare/core/TreeBuilder.h"
#include "schema/MacroText.h"
#include "schema/MacroTextError.h"

namespace compare {

namespace {

const QString kGroup = QStringLiteral("Macros");

// A data macro is shown with its table: "Table.AfterInsert".
QString dataMacroText(const QString& table, const QString& name) {
    return table + QLatin1Char('.') + name;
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
        ObjectDifference shown = d;
        shown.name = dataMacroText(d.table, d.name);
        shown.targetName = dataMacroText(d.targetTable, d.targetName);
        ObjectTreeNodes::addDifference(tree, group, shown, sourceSide, kImageDataMacro,
                                       kImageChangedDataMacro);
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
            ObjectTreeNodes::add(tree, group, dataMacroText(m.table, m.name), kImageDataMacro);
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
