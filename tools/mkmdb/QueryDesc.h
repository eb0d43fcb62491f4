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

// One stored MSysQueries row, written as it stands (damaged ones too).
struct QueryRowDesc {
    int attribute = 0;
    QString expression;
    int flag = 0;
    QString name1;
    QString name2;
};

// A saved query. Its MSysQueries rows are built from the parts below, or
// given whole in `rows`.
// Names starting with "~sq_" get the hidden-query flags (0x3).
struct QueryDesc {
    QString name;
    QueryType type = QueryType::Select;
    QStringList parameters;  // "name type" (type: a DAO type number, 10 = Text)
    int selectFlags = 0;     // the flags row: 1 *, 2 DISTINCT (union: not ALL), 4 owner
                             // access, 8 DISTINCTROW, 0x10 TOP `top`, 0x20 PERCENT
    QString top;
    QStringList tables;   // FROM (Name1), optionally "table AS alias"; for Union: the
                          // SELECT texts of the two sides
    QStringList joins;    // "kind|left|right|ON expression", kind 1 inner, 2 left, 3 right
    QStringList columns;  // column expressions, optionally "expr AS alias" (append: AS
                          // the target field); update: "field = value"
    QString pivot;        // Crosstab: the pivot expression (columns in groupBy are the
                          // row headings, the other one the value)
    QString where;
    QStringList groupBy;
    QString having;
    QStringList orderBy;       // "expr" or "expr DESC"
    QString target;            // Append / MakeTable: destination table
    QString sql;               // DDL / PassThrough: the statement
    QString connect;           // PassThrough: "ODBC;..."
    QString targetDatabase;    // Append / MakeTable: the other database (IN '...')
    QList<QueryRowDesc> rows;  // when not empty: the rows between start and end, as given
    bool hidden = false;       // Flags 0x8
    uint32_t extraFlags = 0;
    QList<PropertyDesc> properties;
};

}  // namespace mkmdb
