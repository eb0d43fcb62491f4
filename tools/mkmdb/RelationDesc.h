#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>

namespace mkmdb {

// A relationship: one MSysRelationships row per column pair and, when it
// is enforced, a foreign-key index on each of its two tables (the one on
// the primary table is the engine's own and is not listed).
struct RelationDesc {
    // Attribute bits (MSysRelationships.grbit).
    static constexpr int32_t kUnique = 0x1;
    static constexpr int32_t kDontEnforce = 0x2;
    static constexpr int32_t kInherited = 0x4;
    static constexpr int32_t kUpdateCascade = 0x100;
    static constexpr int32_t kDeleteCascade = 0x1000;
    static constexpr int32_t kCascadeNull = 0x2000;
    static constexpr int32_t kLeftJoin = 0x1000000;
    static constexpr int32_t kRightJoin = 0x2000000;

    QString name;
    QString table;                          // the primary ("one") side
    QString foreignTable;                   // the many side
    QList<QPair<QString, QString>> fields;  // primary column, foreign column
    int32_t attributes = 0;
    // Written as deleted rows: what a relationship that was dropped leaves
    // behind, with no indexes.
    bool deleted = false;

    bool enforced() const { return !deleted && (attributes & kDontEnforce) == 0; }
};

}  // namespace mkmdb
