#pragma once

#include <QList>
#include <QString>
#include <cstdint>

#include "tools/mkmdb/ColumnSpec.h"
#include "tools/mkmdb/PropertySpec.h"

namespace mkmdb {

enum class LinkKind {
    Access,  // Type 6: Database = source path, no local definition
    Odbc,    // Type 4: Connect = ODBC string, local definition without rows
};

// A linked table.
struct LinkSpec {
    QString name;
    LinkKind kind = LinkKind::Access;
    QString database;           // Access: path of the source database
    QString connect;            // ODBC: "ODBC;DSN=...;" (Access links: usually empty)
    QString foreignName;        // name in the source; defaults to name
    QList<ColumnSpec> columns;  // ODBC: columns of the local definition
    QList<PropertySpec> properties;
    bool hidden = false;
    uint32_t flags = 0;  // 0 = the usual value for the kind
};

}  // namespace mkmdb
