#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace jet {

// One row of the system catalog (MSysObjects).
struct CatalogEntry {
    // Object types of the catalog.
    static constexpr std::int32_t kLocalTable = 1;
    static constexpr std::int32_t kOdbcLink = 4;
    static constexpr std::int32_t kQuery = 5;
    static constexpr std::int32_t kLinkedTable = 6;
    static constexpr std::int32_t kMacro = -32766;  // a named macro (Scripts storage)
    // The container all tables and queries sit in.
    static constexpr std::int32_t kTablesContainer = 0x0F000001;
    // Flags bits.
    static constexpr std::uint32_t kSystemFlags = 0x80000002u;
    static constexpr std::uint32_t kCoreSystemFlag = 0x80000000u;
    static constexpr std::uint32_t kTemporaryFlag = 0x00000001u;
    static constexpr std::uint32_t kQueryTypeMask = 0xF0u;
    static constexpr std::int32_t kIdMask = 0x00FFFFFF;

    std::int32_t id = 0;
    std::int32_t parentId = 0;
    QString name;
    std::int32_t type = 0;
    std::uint32_t flags = 0;
    QString database;     // linked table: the source database
    QString connect;      // link connect text
    QString foreignName;  // linked table: the name in the source
    QByteArray lvProp;    // the stored long-value header of the property blob; empty = none
    // The stored long-value header of LvExtra: a local table's data macros
    // (ACE 2010 and later), an Access 97 macro's grid; empty = none.
    QByteArray lvExtra;

    bool isTable() const {
        return parentId == kTablesContainer &&
               (type == kLocalTable || type == kOdbcLink || type == kLinkedTable);
    }
    bool isQuery() const { return parentId == kTablesContainer && type == kQuery; }
    // The page of the table definition: local tables and ODBC links have one.
    std::uint32_t tdefPage() const { return static_cast<std::uint32_t>(id & kIdMask); }
    bool hasTableDefinition() const { return type == kLocalTable || type == kOdbcLink; }
};

}  // namespace jet
