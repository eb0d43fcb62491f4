#pragma once

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace jet {

// One relationship of the system catalogue (MSysRelationships): its rows,
// one per pair of columns, gathered.
struct RelationshipDefinition {
    // Attribute bits (grbit), the same as DAO's RelationAttributeEnum.
    static constexpr std::int32_t kUnique = 0x1;
    static constexpr std::int32_t kDontEnforce = 0x2;
    static constexpr std::int32_t kInherited = 0x4;
    static constexpr std::int32_t kUpdateCascade = 0x100;
    static constexpr std::int32_t kDeleteCascade = 0x1000;
    static constexpr std::int32_t kCascadeNull = 0x2000;
    static constexpr std::int32_t kLeftJoin = 0x1000000;
    static constexpr std::int32_t kRightJoin = 0x2000000;

    QString name;
    QString table;         // the primary ("one") side: szReferencedObject
    QString foreignTable;  // szObject
    std::int32_t attributes = 0;
    // Column pairs in their stored order (icolumn): primary column, foreign column.
    std::vector<std::pair<QString, QString>> fields;
};

}  // namespace jet
