#pragma once

#include <vector>

#include "compare/core/FormNoise.h"
#include "compare/core/ObjectDifference.h"
#include "schema/SchemaObjects.h"

namespace compare {

// Forms (kind kObjectForms) or reports (kObjectReports), matched by name
// without regard to letter case; then the form's own properties, its
// default controls, and its sections and controls matched by name within
// it: a control one side lacks, a changed type, a move to another section
// or into another control, and each property by its SaveAsText name with
// its value as SaveAsText shows it. The noise properties are passed over
// unless `noise` shows them. An Access 97 design compares by its stored
// bytes only ("design"); one that could not be read shows as failed with
// the damage's text.
class FormComparer {
public:
    static void compare(const schema::SchemaObjects& source, const schema::SchemaObjects& target,
                        schema::ObjectKind kind, FormNoise noise,
                        std::vector<ObjectDifference>& out);
};

}  // namespace compare
