#pragma once

#include "compare/core/ObjectComparison.h"
#include "compare/core/TreeStore.h"
#include "schema/SchemaObjects.h"

namespace compare {

// The VBA project in the trees: a group "Modules" after the other groups,
// holding the project's settings and every module, pictured by its kind.
class ModuleTreeBuilder {
public:
    // The differences of the modules (and of the project's settings that
    // came with them); no group when there are none. A changed module
    // shows its changed kind and its code's unified line diff.
    static void ShowDifferences(const ObjectComparison& c, bool sourceSide, TreeStore& tree);
    // Adds the project and its modules, each module with its kind and a
    // node a line of its code, to a structure tree.
    static void ShowStructure(const schema::SchemaObjects& objects, TreeStore& tree);

    // The project's node, with a line per setting, under group.
    static void addProject(TreeStore& tree, NodeId group, const schema::SchemaVbaProject& project);
    // The picture of a module of that kind ("standard", ...).
    static int imageOf(const QString& moduleKind);
};

}  // namespace compare
