#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "platform/jet/QueryRow.h"

namespace jet {

// The SQL text of a saved query as Access shows it in SQL view, built from
// the query's stored rows (it is not stored whole): "\r\n" between clauses,
// ";" at the end of every statement Access writes itself.
class QuerySqlBuilder {
public:
    // `catalogType` (the DAO type of the catalog row) stands in for a
    // missing type row, as in the row-source queries Access writes. `file`
    // and `query` name the query in errors: rows that cannot make a
    // statement (an unknown attribute, a join of a table the query does not
    // list, an empty expression) throw JetError(Damaged).
    static QString sql(const std::vector<QueryRow>& rows, std::int32_t catalogType,
                       const QString& file, const QString& query);
    // The connect string of a pass-through query (empty for other kinds).
    static QString connect(const std::vector<QueryRow>& rows);
};

}  // namespace jet
