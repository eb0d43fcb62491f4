#pragma once

#include <QJsonObject>
#include <QString>

#include "schema/SchemaObjects.h"

namespace schema {

// The "objects" member of a snapshot of format 2:
//   "indexes":       {table: [{name, fields: [[column, "asc"|"desc"]], primary,
//                     unique, ignoreNulls, required, foreign}]}
//   "relationships": [{name, table, foreignTable, fields: [[column, foreignColumn]],
//                     enforced, cascadeUpdates, cascadeDeletes, cascadeNull,
//                     oneToOne, join: "inner"|"left"|"right"}]
//   "queries":       [{name, type, sql, system}] (and connect, for pass-through);
//                    sql is {"error": text} for a query whose SQL could not be read
//   "linkedTables":  [{name, kind: "linked"|"odbc", database, connect, sourceTable}]
// A kind whose reading failed is {"error": text} instead; a kind not read
// is left out.
class SchemaObjectsJson {
public:
    static QJsonObject toJson(const SchemaObjects& objects);
    // Fails with SnapshotError naming `path` and the place.
    static SchemaObjects fromJson(const QJsonValue& value, const QString& path);
};

}  // namespace schema
