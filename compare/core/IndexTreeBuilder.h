#pragma once

#include "compare/core/ObjectComparison.h"
#include "compare/core/TreeStore.h"
#include "schema/SchemaObjects.h"

namespace compare {

// Puts the index differences into a difference tree, below the fields of
// their table: the table's node when it has one already, else a new table
// node after the others.
class IndexTreeBuilder {
public:
    static void ShowDifferences(const ObjectComparison& c, bool sourceSide, TreeStore& tree);
    // Adds the objects of one database to its structure tree.
    static void ShowStructure(const schema::SchemaObjects& objects, TreeStore& tree);
};

}  // namespace compare
