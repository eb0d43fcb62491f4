#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "tools/mkmdb/PropertyDesc.h"

namespace mkmdb {

// Query types; the value is the type bits of MSysObjects.Flags.
enum class QueryType : uint32_t {
    Select = 0x00,
    Crosstab = 0x10,
    Delete = 0x20,
    Update = 0x30,
    Append = 0x40,
    MakeTable = 0x50,
    DDL = 0x60,
    PassThrough = 0x70,
    Union = 0x80,
};

// A saved query. Its MSysQueries rows are built from the parts below.
// Names starting with "~sq_" get the hidden-query flags (0x3).
struct QueryDesc {
    QString name;
    QueryType type = QueryType::Select;
    QStringList tables;   // FROM (Name1); for Union: the SELECT texts of the parts
    QStringList columns;  // column expressions, optionally "expr AS alias"
    QString where;
    QStringList groupBy;
    QString having;
    QStringList orderBy;  // "expr" or "expr DESC"
    QString target;       // Append / MakeTable: destination table
    QString sql;          // DDL / PassThrough: the statement
    QString connect;      // PassThrough: "ODBC;..."
    bool hidden = false;  // Flags 0x8
    uint32_t extraFlags = 0;
    QList<PropertyDesc> properties;
};

}  // namespace mkmdb
