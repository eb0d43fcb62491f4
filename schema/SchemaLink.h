#pragma once

#include <QString>
#include <cstdint>

namespace schema {

// A linked table: a TableDef whose data lives in another Access file or
// behind ODBC.
struct SchemaLink {
    // DAO's TableDef.Attributes bits of a link.
    static constexpr std::int64_t kAttachedTable = 0x40000000;
    static constexpr std::int64_t kAttachedOdbc = 0x20000000;

    QString name;
    bool odbc = false;
    QString database;  // the other Access file; empty for ODBC
    QString connect;   // its password already written PWD=***
    QString sourceTable;
    // Tells a changed password from the same one: read from a database,
    // kept in memory only, never written (see
    // dao::ConnectStringMask::passwordFingerprint); empty when the connect
    // string has no password or it is not known (a snapshot keeps none).
    QString passwordFingerprint{};

    // "linked" or "odbc".
    QString kind() const { return odbc ? QStringLiteral("odbc") : QStringLiteral("linked"); }
};

}  // namespace schema
