#pragma once

#include <vector>

#include "compare/core/ObjectDifference.h"
#include "schema/SchemaObjects.h"

namespace compare {

// Linked tables: one differs when its source file, source table, kind or
// connect string differs.
class LinkComparer {
public:
    static void compare(const schema::SchemaObjects& source, const schema::SchemaObjects& target,
                        std::vector<ObjectDifference>& out);
};

}  // namespace compare
