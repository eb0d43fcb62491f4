#include "compare/core/ModuleTreeBuilder.h"

#include "compare/core/ObjectTreeNodes.h"
#include "compare/core/TreeBuilder.h"
#include "compare/core/VbaProjectComparer.h"

namespace compare {

int ModuleTreeBuilder::imageOf(const QString& moduleKind) {
    if (moduleKind == QLatin1String("class")) return kImageClassModule;
    if (moduleKind == QLatin1String("document")) return kImageDocumentModule;
    if (moduleKind == QLatin1String("designer")) return kImageDesignerModule;
    return kImageModule;
}

void ModuleTreeBuilder::ShowDifferences(const ObjectComparison& c, bool sourceSide,
                                        TreeStore& tree) {
    if (ObjectTreeNodes::root(tree) == kNoNode) return;
    NodeId group = kNoNode;
    // The project's settings first, then its objects.
    for (const bool project : {true, false}) {
        ObjectTreeNodes::forSide(
            c, schema::kObjectModules, sourceSide, [&](const ObjectDifference& d) {
                if (d.project != project) return;
                if (group == kNoNode)
                    group = ObjectTreeNodes::addGroup(tree, QStringLiteral("Modules"));
                if (d.project) {
                    ObjectTreeNodes::addDifference(tree, group, d, sourceSide, kImageProject,
                                                   kImageChangedProject);
                } else {
                    ObjectTreeNodes::addDifference(tree, group, d, sourceSide,
                                                   imageOf(d.objectKind), kImageChangedModule);
                }
            });
    }
}

void ModuleTreeBuilder::addProject(TreeStore& tree, NodeId group,
                                   const schema::SchemaVbaProject& project) {
    const NodeId node = ObjectTreeNodes::add(
        tree, group, project.name.isEmpty() ? VbaProjectComparer::fallbackName() : project.name,
        kImageProject);
    QStringList lines{QStringLiteral("description: ") + project.description,
                      QStringLiteral("helpFile: ") + project.helpFile,
                      QStringLiteral("helpContext: ") + QString::number(project.helpContext),
                      QStringLiteral("constants: ") + project.constants};
    if (!project.hasSource) lines << QStringLiteral("source: compiled, no source");
    ObjectTreeNodes::addLines(tree, node, lines, kImagePropertyLine);
}

void ModuleTreeBuilder::ShowStructure(const schema::SchemaObjects& objects, TreeStore& tree) {
    if (ObjectTreeNodes::root(tree) == kNoNode || (!objects.vbaProject && objects.modules.empty()))
        return;
    const NodeId group = ObjectTreeNodes::addGroup(tree, QStringLiteral("Modules"));
    if (objects.vbaProject) addProject(tree, group, *objects.vbaProject);
    for (const schema::SchemaModule& m : objects.modules) {
        const NodeId node = ObjectTreeNodes::add(tree, group, m.name, imageOf(m.kind));
        ObjectTreeNodes::add(tree, node, QStringLiteral("kind: ") + m.kind, kImagePropertyLine);
        if (!m.failure.isEmpty()) {
            ObjectTreeNodes::add(tree, node, QStringLiteral("failed: ") + m.failure,
                                 kImagePropertyLine);
        } else if (!m.hasSource) {
            ObjectTreeNodes::add(tree, node, QStringLiteral("source: compiled, no source"),
                                 kImagePropertyLine);
        } else if (!m.code.isEmpty()) {
            ObjectTreeNodes::addLines(tree, node, m.code, kImageCodeLine);
        }
    }
}

}  // namespace compare
