#pragma once

#include "compare/core/ObjectComparison.h"
#include "compare/core/TreeStore.h"
#include "schema/SchemaObjects.h"

namespace compare {

// The macros in the trees: a group "Macros" after the VBA project's groups,
// holding the named macros, then the data macros with their table
// ("Orders.AfterInsert"). A structure tree shows each macro's readable
// lines (schema::MacroText); a difference tree a changed macro's unified
// line diff.
class MacroTreeBuilder {
public:
    static void ShowDifferences(const ObjectComparison& c, bool sourceSide, TreeStore& tree);
    static void ShowStructure(const schema::SchemaObjects& objects, TreeStore& tree);
};

}  // namespace compare
