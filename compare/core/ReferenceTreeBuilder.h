#pragma once

#include "compare/core/ObjectComparison.h"
#include "compare/core/TreeStore.h"
#include "schema/SchemaObjects.h"

namespace compare {

// The VBA project's references in the trees: a group "References" after
// "Modules", each reference with its kind, type library id, version and
// path (a registered library's path is shown though not compared).
class ReferenceTreeBuilder {
public:
    // The references' differences, and the project's settings when they
    // came with the references (the modules not compared).
    static void ShowDifferences(const ObjectComparison& c, bool sourceSide, TreeStore& tree);
    // Adds the references to a structure tree; the project first when
    // `withProject` (no "Modules" group shows it).
    static void ShowStructure(const schema::SchemaObjects& objects, bool withProject,
                              TreeStore& tree);
};

}  // namespace compare
