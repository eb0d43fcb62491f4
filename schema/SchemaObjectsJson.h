#pragma once

#include <QJsonObject>
#include <QString>

#include "schema/SchemaObjects.h"

namespace schema {

// The "objects" member of a snapshot (format 2; format 3 adds the VBA
// project, its references and modules):
//   "indexes":       {table: [{name, fields: [[column, "asc"|"desc"]], primary,
//                     unique, ignoreNulls, required, foreign}]}
//   "relationships": [{name, table, foreignTable, fields: [[column, foreignColumn]],
//                     enforced, cascadeUpdates, cascadeDeletes, cascadeNull,
//                     oneToOne, join: "inner"|"left"|"right"}]
//   "queries":       [{name, type, sql, system}] (and connect, for pass-through);
//                    sql is {"error": text} for a query whose SQL could not be read
//   "linkedTables":  [{name, kind: "linked"|"odbc", database, connect, sourceTable}]
//   "vbaProject":    {name, description, helpFile, helpContext, constants}, and
//                    hasSource: false for a compiled file; null when the file
//                    has no VBA project. Written with either kind below.
//   "references":    [{name, kind: "registered"|"project"|"control", guid,
//                     version, path}] (guid and version null when empty)
//   "modules":       [{name, kind: "standard"|"class"|"document"|"designer",
//                     code}]; a module without its source has code null and
//                     hasSource: false, one that could not be read code null
//                     and failure: the damage's text
//   "macros":        [{name, xml}]: xml null for a macro saved without XML,
//                    which has grid: [[macro name, condition, comment,
//                    action, [arguments]]] instead; failure: the damage's
//                    text when it could not be read
//   "dataMacros":    [{table, name, xml}] (name: the event or the data
//                    macro's name), written with "macros"
//   "forms", "reports": [{name, recordSource, properties, controls: [{name,
//                     type, section, parent, properties}], defaults}] as
//                     SchemaFormJson writes them
// A kind whose reading failed is {"error": text} instead (the project's
// settings too when every kind read with them failed); a kind not read is
// left out.
class SchemaObjectsJson {
public:
    static QJsonObject toJson(const SchemaObjects& objects);
    // Fails with SnapshotError naming `path` and the place.
    static SchemaObjects fromJson(const QJsonValue& value, const QString& path);
};

}  // namespace schema
