#pragma once

#include "compare/core/ObjectComparison.h"
#include "compare/core/TreeStore.h"
#include "schema/SchemaObjects.h"

namespace compare {

// Adds the deeper objects' differences to the two difference trees that
// TreeBuilder built: indexes below their tables' fields, then the groups
// "Relationships", "Linked Tables", "Queries", "Modules" (with the VBA
// project's settings), "References" and "Macros". Leaves the trees as they are when
// nothing differs.
class ObjectTreeBuilder {
public:
    static void ShowDifferences(const ObjectComparison& c, TreeStore& sourceDifferences,
                                TreeStore& targetDifferences);
    // Adds a database's objects of those kinds to its structure tree:
    // indexes (and keys) below each table's fields, the other query types
    // and every query's SQL under "Views", then "Relationships", "Linked
    // Tables", "Modules" (the project and each module's code) and
    // "References". Kinds unknown or failed are left out.
    static void ShowStructure(const schema::SchemaObjects& objects, schema::ObjectKinds kinds,
                              TreeStore& tree);
};

}  // namespace compare
