#pragma once

#include <QList>
#include <QString>

namespace mkmdb {

// One column of an index, in the index's order.
struct IndexColumnDesc {
    QString name;
    bool descending = false;
};

// An index of a table. A primary key is also unique and required, as
// Access makes it.
struct IndexDesc {
    QString name;
    QList<IndexColumnDesc> columns;
    bool primary = false;
    bool unique = false;
    bool ignoreNulls = false;
    bool required = false;
};

}  // namespace mkmdb
