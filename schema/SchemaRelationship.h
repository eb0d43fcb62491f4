#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace schema {

// A pair of fields a relationship joins: the primary table's and the
// foreign table's.
struct SchemaRelationshipField {
    QString name;
    QString foreignName;

    bool operator==(const SchemaRelationshipField&) const = default;
};

// A relationship (Database.Relations), as DAO lists it.
struct SchemaRelationship {
    // DAO's Relation.Attributes bits.
    static constexpr std::int64_t kUnique = 0x1;
    static constexpr std::int64_t kDontEnforce = 0x2;
    static constexpr std::int64_t kInherited = 0x4;
    static constexpr std::int64_t kUpdateCascade = 0x100;
    static constexpr std::int64_t kDeleteCascade = 0x1000;
    static constexpr std::int64_t kCascadeNull = 0x2000;
    static constexpr std::int64_t kLeft = 0x1000000;
    static constexpr std::int64_t kRight = 0x2000000;

    QString name;
    QString table;  // the primary ("one") side
    QString foreignTable;
    std::vector<SchemaRelationshipField> fields;
    std::int64_t attributes = 0;

    bool enforced() const { return (attributes & kDontEnforce) == 0; }
    bool cascadeUpdates() const { return (attributes & kUpdateCascade) != 0; }
    bool cascadeDeletes() const { return (attributes & kDeleteCascade) != 0; }
    bool cascadeNull() const { return (attributes & kCascadeNull) != 0; }
    bool oneToOne() const { return (attributes & kUnique) != 0; }
    // "inner", "left" or "right".
    QString join() const {
        if (attributes & kLeft) return QStringLiteral("left");
        if (attributes & kRight) return QStringLiteral("right");
        return QStringLiteral("inner");
    }
};

}  // namespace schema
