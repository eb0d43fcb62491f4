#pragma once

#include <vector>

#include "compare/core/ObjectDifference.h"
#include "schema/SchemaObjects.h"

namespace compare {

// Saved queries, of every type: one differs when its type or its SQL
// differs; the SQL change keeps both texts for a line diff.
class QueryComparer {
public:
    static void compare(const schema::SchemaObjects& source, const schema::SchemaObjects& target,
                        std::vector<ObjectDifference>& out);
};

}  // namespace compare
