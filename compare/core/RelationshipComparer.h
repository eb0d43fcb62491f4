#pragma once

#include <vector>

#include "compare/core/ObjectDifference.h"
#include "schema/SchemaObjects.h"

namespace compare {

// Relationships: one differs when its tables, field pairs or attributes
// differ.
class RelationshipComparer {
public:
    static void compare(const schema::SchemaObjects& source, const schema::SchemaObjects& target,
                        std::vector<ObjectDifference>& out);
    // "ID = OrderID, Line = LineID": the field pairs in order.
    static QString fieldsText(const schema::SchemaRelationship& relationship);
};

}  // namespace compare
