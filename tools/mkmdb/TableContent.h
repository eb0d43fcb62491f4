#pragma once

#include <QList>
#include <QString>

#include "tools/mkmdb/CellValue.h"
#include "tools/mkmdb/IndexLayout.h"
#include "tools/mkmdb/TableDesc.h"
#include "tools/mkmdb/TableLayout.h"

namespace mkmdb {

// What TableWriter needs to write one table.
struct TableContent {
    QString name;
    const TableLayout* layout = nullptr;  // not owned
    QList<QList<CellValue>> rows;         // values per live column, design order
    QList<int> overflowRows;
    QList<int> deletedRows;                 // written with the deleted flag
    const TableIndexes* indexes = nullptr;  // not owned; null = none
    bool systemTable = false;
    UsageMapKind usageMap = UsageMapKind::Automatic;
};

}  // namespace mkmdb
