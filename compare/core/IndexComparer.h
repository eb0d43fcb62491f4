#pragma once

#include <vector>

#include "compare/core/ObjectDifference.h"
#include "schema/SchemaObjects.h"

namespace compare {

// The indexes of the tables both databases have, table by table: an index
// differs when its fields (order and direction) or any of its flags differ.
// The indexes of a table only one side has go with that table.
class IndexComparer {
public:
    static void compare(const schema::SchemaObjects& source, const schema::SchemaObjects& target,
                        std::vector<ObjectDifference>& out);
    // "ID, Name DESC": the fields in order, a descending one marked.
    static QString fieldsText(const schema::SchemaIndex& index);
};

}  // namespace compare
