#pragma once

#include "compare/core/ObjectComparison.h"
#include "compare/core/TreeStore.h"
#include "schema/SchemaObjects.h"

namespace compare {

// Puts the differences of the saved queries into a difference tree, in a
// group "Queries" after the tables; no group when there are none.
class QueryTreeBuilder {
public:
    static void ShowDifferences(const ObjectComparison& c, bool sourceSide, TreeStore& tree);
    // Adds the objects of one database to its structure tree.
    static void ShowStructure(const schema::SchemaObjects& objects, TreeStore& tree);
};

}  // namespace compare
