#pragma once

#include <vector>

#include "compare/core/ObjectDifference.h"
#include "schema/SchemaObjects.h"

namespace compare {

// The VBA project's references, matched by name without regard to letter
// case: one differs in its kind, its type library's id (in either letter
// case) or its version. A registered library's path differs between
// machines and is not compared; a reference to another project is compared
// by its path (a Windows path, in either letter case).
class ReferenceComparer {
public:
    static void compare(const schema::SchemaObjects& source, const schema::SchemaObjects& target,
                        std::vector<ObjectDifference>& out);
};

}  // namespace compare
