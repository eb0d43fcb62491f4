#pragma once

#include <QList>
#include <QString>
#include <cstdint>

#include "tools/mkmdb/DatabaseDesc.h"
#include "tools/mkmdb/JetWriterFormat.h"

namespace mkmdb {

// A real index: the columns the engine sorts by (column number and
// direction) and its flags.
struct RealIndexEntry {
    QList<QPair<int, bool>> columns;  // column number, descending
    uint8_t flags = 0;
};

// A logical index: a name, the real index it uses, and what it is.
struct LogicalIndexEntry {
    QString name;
    int realIndex = 0;
    uint8_t type = jet::kIndexTypeNormal;
    uint8_t relatedRole = 0;
    uint32_t relatedIndex = jet::kNoRelatedIndex;
    uint32_t relatedTablePage = 0;
    uint8_t cascadeUpdates = 0;
    uint8_t cascadeDeletes = 0;
};

struct TableIndexes {
    QList<RealIndexEntry> real;
    QList<LogicalIndexEntry> logical;
};

// The index entries of every table: its own indexes, each with a real
// index of its own, then for each enforced relationship a foreign-key index
// on each side. The primary side's shares the real index of an index on the
// same columns where the table has one, as Access does with the primary key.
class IndexLayout {
public:
    // One entry per table of `desc`; `tablePages` are their definition pages.
    // Throws WriteError for an index or relationship that names a column or
    // table that is not there.
    static QList<TableIndexes> build(const DatabaseDesc& desc, const QList<int>& tablePages,
                                     const JetWriterFormat& format);
    // The prefix of the name of the index on a relationship's primary side.
    static constexpr char kPrimarySidePrefix[] = ".r";
};

}  // namespace mkmdb
