#pragma once

#include "compare/core/ObjectComparison.h"
#include "compare/core/TreeStore.h"
#include "schema/SchemaObjects.h"

namespace compare {

// Forms and reports in the trees: groups "Forms" and "Reports" after the
// other groups. A structure tree reads as the design does: each form with
// its own properties, its sections, in each its controls (a control inside
// another, as a tab page's, below it), each with its properties, pictured
// by its type; the form's module below it when modules are read. A
// difference tree shows each changed form's own changed properties, then a
// node per changed control with its changes.
class FormTreeBuilder {
public:
    static void ShowDifferences(const ObjectComparison& c, bool sourceSide, TreeStore& tree);
    // `kinds` says which of forms and reports to show, and whether modules
    // were read (the form's module then shows under it).
    static void ShowStructure(const schema::SchemaObjects& objects, schema::ObjectKinds kinds,
                              TreeStore& tree);

    // The picture of a control of that SaveAsText type ("TextBox", ...).
    static int imageOf(const QString& type);
};

}  // namespace compare
