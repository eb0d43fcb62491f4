#pragma once

#include <QString>
#include <cstdint>

namespace schema {

// A saved query (Database.QueryDefs), of any type.
struct SchemaQuery {
    // DAO's QueryDef.Type values.
    static constexpr std::int64_t kSelect = 0;
    static constexpr std::int64_t kCrosstab = 16;
    static constexpr std::int64_t kDelete = 32;
    static constexpr std::int64_t kUpdate = 48;
    static constexpr std::int64_t kAppend = 64;
    static constexpr std::int64_t kMakeTable = 80;
    static constexpr std::int64_t kDataDefinition = 96;
    static constexpr std::int64_t kPassThrough = 112;
    static constexpr std::int64_t kUnion = 128;

    QString name;
    std::int64_t type = kSelect;
    QString sql;          // "\n" line ends
    QString connect;      // pass-through only; its password written PWD=***
    bool system = false;  // a row source named ~sq_...
    // The engine's text when this query's SQL could not be read (its rows
    // are damaged); `sql` is then empty. The other queries are read still.
    QString failure{};  // braced: a query written member by member needs none
    // A pass-through query's, as a link's (SchemaLink::passwordFingerprint).
    QString passwordFingerprint{};

    // "select", "union", ..., as snapshots write it; empty for an unknown type.
    static QString typeName(std::int64_t type);
    // The type of a name typeName gives; -1 for another text.
    static std::int64_t typeOf(const QString& name);
};

}  // namespace schema
