#pragma once

#include <QString>

#include "tools/mkmdb/CellValue.h"
#include "tools/mkmdb/ColumnType.h"

namespace mkmdb {

// One stored property (an entry of an LvProp blob).
struct PropertyDesc {
    QString name;
    ColumnType type = ColumnType::Text;  // Text, Memo, Boolean, Byte, Integer, Long, Binary...
    CellValue value;
    bool ddl =
        true;  // the entry's DDL flag byte; standard() clears it for ColumnWidth/Order/Hidden

    // The type Access gives a well-known property (Caption is Memo,
    // Required is Boolean, DisplayControl is Integer, ...); Text otherwise,
    // or Boolean / Long when the value is a bool / an integer.
    static PropertyDesc standard(const QString& name, const CellValue& value);
};

}  // namespace mkmdb
