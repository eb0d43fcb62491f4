#pragma once

#include <QString>
#include <vector>

namespace schema {

// One field of an index, in the index's order.
struct SchemaIndexField {
    QString name;
    bool descending = false;

    bool operator==(const SchemaIndexField&) const = default;
};

// An index of a table (TableDef.Indexes), as DAO lists it.
struct SchemaIndex {
    QString name;
    std::vector<SchemaIndexField> fields;
    bool primary = false;
    bool unique = false;
    bool ignoreNulls = false;
    bool required = false;
    bool foreign = false;  // the index a relationship keeps on its foreign table
};

}  // namespace schema
