#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "platform/jet/JetFormat.h"

namespace jet {

// One logical index of a table, with what its real index says: the
// columns it sorts by and its flags.
struct IndexDefinition {
    struct Column {
        QString name;
        bool descending = false;
    };

    QString name;
    std::vector<Column> columns;
    std::uint8_t flags = 0;  // of the real index
    std::uint8_t type = indexdef::kNormal;
    std::uint8_t relatedRole = 0;  // foreign keys: which side of the relationship
    std::uint32_t relatedTablePage = 0;

    bool isPrimaryKey() const { return type == indexdef::kPrimaryKey; }
    bool isForeignKey() const { return type == indexdef::kForeignKey; }
    bool isUnique() const { return (flags & indexdef::kUnique) != 0; }
    bool ignoresNulls() const { return (flags & indexdef::kIgnoreNulls) != 0; }
    bool isRequired() const { return (flags & indexdef::kRequired) != 0; }
    // The index a relationship keeps on its primary table: the engine's
    // own, not one of the table's listed indexes.
    bool isPrimarySideOfRelationship() const {
        return isForeignKey() && relatedRole == indexdef::kPrimarySide;
    }
};

}  // namespace jet
