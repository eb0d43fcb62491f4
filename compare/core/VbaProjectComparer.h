#pragma once

#include <vector>

#include "compare/core/CodeCase.h"
#include "compare/core/ObjectDifference.h"
#include "schema/SchemaObjects.h"

namespace compare {

// The VBA project's own settings: its name, description, help file and
// context, conditional compilation constants, and whether it keeps its
// source. Unless case is exact, the name and the constants (identifiers
// both) are compared without regard to letter case. A project only one
// side has is a difference; neither having one is none. The record is of
// `kind` (the project comes with modules and with references).
class VbaProjectComparer {
public:
    static void compare(const schema::SchemaObjects& source, const schema::SchemaObjects& target,
                        schema::ObjectKind kind, CodeCase codeCase,
                        std::vector<ObjectDifference>& out);

    // The name a project's records go by when it has none to give.
    static QString fallbackName();
};

}  // namespace compare
