#pragma once

#include <QList>
#include <QString>

#include "tools/mkmdb/ColumnType.h"
#include "tools/mkmdb/PropertyDesc.h"

namespace mkmdb {

// One column of a table, in design order.
struct ColumnDesc {
    QString name;
    ColumnType type = ColumnType::Text;
    // Text: characters (default 50, at most 255); Binary: bytes (default 255).
    // Ignored for the other types.
    int size = 0;
    // Column number (null-mask index); -1 = next free number in list order.
    int number = -1;
    // A deleted column: keeps its number, variable index and fixed bytes as a
    // gap in the row layout but has no definition in the table.
    bool deleted = false;
    bool autoNumber = false;         // Long: increment; GUID: random id
    bool fixedLength = false;        // Text/Binary stored in the fixed area
    bool hyperlink = false;          // Memo
    bool unicodeCompression = true;  // Jet4 Text: compression allowed
    int precision = 18;              // Decimal
    int scale = 0;                   // Decimal
    QList<PropertyDesc> properties;  // stored in the table's LvProp blob
    // How many chunks of the blob the properties are spread over: the first
    // after the chunks of the columns before it, the others after every
    // column's first chunk, as a property added to an existing design lands.
    int propertyBlocks = 1;

    ColumnDesc() = default;
    ColumnDesc(const QString& n, ColumnType t, int s = 0) : name(n), type(t), size(s) {}
};

}  // namespace mkmdb
