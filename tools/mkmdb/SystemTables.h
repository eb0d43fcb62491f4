#pragma once

#include <QList>

#include "tools/mkmdb/ColumnDesc.h"
#include "tools/mkmdb/JetVersion.h"

namespace mkmdb {

// Column lists of the system tables the builder writes. Rows passed to
// TableWriter follow these lists' order.
class SystemTables {
public:
    enum ObjectColumn {
        Id,
        ParentId,
        Name,
        Type,
        DateCreate,
        DateUpdate,
        Owner,
        Flags,
        Database,
        Connect,
        ForeignName,
        RmtInfoShort,
        RmtInfoLong,
        Lv,
        LvProp,
        LvModule,
        LvExtra,
        ObjectColumnCount
    };
    enum QueryColumn { Attribute, Expression, Flag, Name1, Name2, ObjectId, Order, QueryLvExtra };

    static QList<ColumnDesc> objects();
    static QList<ColumnDesc> queries(JetVersion version);
    static QList<ColumnDesc> aces();
    static QList<ColumnDesc> relationships();
};

}  // namespace mkmdb
