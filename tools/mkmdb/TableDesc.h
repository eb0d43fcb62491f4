#pragma once

#include <QList>
#include <QString>
#include <cstdint>

#include "tools/mkmdb/CellValue.h"
#include "tools/mkmdb/ColumnDesc.h"
#include "tools/mkmdb/IndexDesc.h"
#include "tools/mkmdb/MacroDesc.h"
#include "tools/mkmdb/PropertyDesc.h"

namespace mkmdb {

enum class UsageMapKind { Automatic, Inline, Reference };

// A local table with its own definition and data pages.
struct TableDesc {
    QString name;
    QList<ColumnDesc> columns;       // design order; deleted columns included as gaps
    QList<PropertyDesc> properties;  // table-level (object chunk)
    QList<IndexDesc> indexes;        // in the order of the definition
    bool system = false;             // Flags 0x80000000
    bool hidden = false;             // Flags 0x8
    bool temporary = false;          // Flags 0x1
    uint32_t extraFlags = 0;         // or-ed into MSysObjects.Flags
    // Rows, one value per live (not deleted) column in design order.
    QList<QList<CellValue>> rows;
    // Indexes into rows: written as an overflow pointer row on the first page,
    // with the row itself on a later page.
    QList<int> overflowRows;
    UsageMapKind usageMap = UsageMapKind::Automatic;
    QList<DataMacroDesc> dataMacros;  // written to its catalogue row's LvExtra
};

}  // namespace mkmdb
