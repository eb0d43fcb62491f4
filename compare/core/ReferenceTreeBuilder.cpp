#include "compare/core/ReferenceTreeBuilder.h"

#include "compare/core/ModuleTreeBuilder.h"
#include "compare/core/ObjectTreeNodes.h"
#include "compare/core/TreeBuilder.h"

namespace compare {

void ReferenceTreeBuilder::ShowDifferences(const ObjectComparison& c, bool sourceSide,
                                           TreeStore& tree) {
    if (ObjectTreeNodes::root(tree) == kNoNode) return;
    NodeId group = kNoNode;
    // The project's settings first, then its objects.
    for (const bool project : {true, false}) {
        ObjectTreeNodes::forSide(
            c, schema::kObjectReferences, sourceSide, [&](const ObjectDifference& d) {
                if (d.project != project) return;
                if (group == kNoNode)
                    group = ObjectTreeNodes::addGroup(tree, QStringLiteral("References"));
                if (d.project) {
                    ObjectTreeNodes::addDifference(tree, group, d, sourceSide, kImageProject,
                                                   kImageChangedProject);
                } else {
                    ObjectTreeNodes::addDifference(tree, group, d, sourceSide, kImageReference,
                                                   kImageChangedReference);
                }
            });
    }
}

void ReferenceTreeBuilder::ShowStructure(const schema::SchemaObjects& objects, bool withProject,
                                         TreeStore& tree) {
    const bool project = withProject && objects.vbaProject;
    if (ObjectTreeNodes::root(tree) == kNoNode || (!project && objects.references.empty())) return;
    const NodeId group = ObjectTreeNodes::addGroup(tree, QStringLiteral("References"));
    if (project) ModuleTreeBuilder::addProject(tree, group, *objects.vbaProject);
    for (const schema::SchemaReference& r : objects.references) {
        const NodeId node = ObjectTreeNodes::add(tree, group, r.name, kImageReference);
        QStringList lines{QStringLiteral("kind: ") + r.kind};
        if (!r.guid.isEmpty()) lines << QStringLiteral("guid: ") + r.guid;
        if (!r.version.isEmpty()) lines << QStringLiteral("version: ") + r.version;
        lines << QStringLiteral("path: ") + r.path;
        ObjectTreeNodes::addLines(tree, node, lines, kImagePropertyLine);
    }
}

}  // namespace compare
