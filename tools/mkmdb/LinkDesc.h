#pragma once

#include <QList>
#include <QString>
#include <cstdint>

#include "tools/mkmdb/ColumnDesc.h"
#include "tools/mkmdb/PropertyDesc.h"

namespace mkmdb {

enum class LinkKind {
    Access,  // Type 6: Database = source path, no local definition
    Odbc,    // Type 4: Connect = ODBC string, local definition without rows
};

// A linked table.
struct LinkDesc {
    QString name;
    LinkKind kind = LinkKind::Access;
    QString database;           // Access: path of the source database
    QString connect;            // ODBC: "ODBC;DSN=...;" (Access links: usually empty)
    QString foreignName;        // name in the source; defaults to name
    QList<ColumnDesc> columns;  // ODBC: columns of the local definition
    QList<PropertyDesc> properties;
    bool hidden = false;
    uint32_t flags = 0;  // 0 = the usual value for the kind
};

}  // namespace mkmdb
