#pragma once

#include <QList>

#include "tools/mkmdb/CellValue.h"
#include "tools/mkmdb/QueryDesc.h"

namespace mkmdb {

// The MSysQueries rows that describe one saved query, in the column order
// of SystemTables::queries.
class QueryRows {
public:
    static QList<QList<CellValue>> build(const QueryDesc& query, int32_t objectId,
                                         bool withLvExtra);
    // The Flag value of the query's type row (1 select ... 9 union).
    static int typeRowFlag(QueryType type);
};

}  // namespace mkmdb
