#pragma once

#include "compare/core/ObjectComparison.h"
#include "compare/core/TreeStore.h"
#include "schema/SchemaObjects.h"

namespace compare {

// The saved queries in the trees, grouped alike in the structure and the
// difference trees: the select queries under "Views", every other query
// (action, crosstab, union, pass-through, data-definition) under
// "Queries"; no group in a difference tree without a difference for it.
class QueryTreeBuilder {
public:
    static void ShowDifferences(const ObjectComparison& c, bool sourceSide, TreeStore& tree);
    // Adds the objects of one database to its structure tree.
    static void ShowStructure(const schema::SchemaObjects& objects, TreeStore& tree);
};

}  // namespace compare
