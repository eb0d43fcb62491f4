#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

#include "tools/mkmdb/ColumnDesc.h"
#include "tools/mkmdb/JetWriterFormat.h"

namespace mkmdb {

// Where one column lives in the table definition and in each row.
struct PhysicalColumn {
    ColumnDesc desc;
    int number = 0;       // null-mask index
    int varIndex = 0;     // slot in the variable offset table (variable columns)
    int fixedOffset = 0;  // offset in the fixed area (fixed columns)
    int ordinal = 0;      // design position
    int lengthBytes = 0;  // the definition's length field
    int valueIndex = -1;  // index into a row's values; -1 for deleted columns
    bool fixed = false;
    uint8_t flags = 0;
    uint8_t extraFlags = 0;
};

// The physical layout of a table: column numbers, variable indexes, fixed
// offsets and the order of the definitions.
class TableLayout {
public:
    // systemTable: definitions carry the system flag and ordinal 0, and Jet4
    // stores them in name order.
    TableLayout(const QList<ColumnDesc>& columns, const JetWriterFormat& format, bool systemTable,
                const QString& tableName);

    // All columns, deleted ones included, by column number.
    const std::vector<PhysicalColumn>& byNumber() const { return byNumber_; }
    // The live columns in the order of their definitions.
    const std::vector<const PhysicalColumn*>& definitions() const { return definitions_; }

    int maxColumns() const { return maxColumns_; }
    int liveColumns() const { return int(definitions_.size()); }
    int liveVariableColumns() const { return liveVariable_; }
    int variableSlots() const { return variableSlots_; }
    int fixedAreaSize() const { return fixedArea_; }

private:
    std::vector<PhysicalColumn> byNumber_;
    std::vector<const PhysicalColumn*> definitions_;
    int maxColumns_ = 0;
    int liveVariable_ = 0;
    int variableSlots_ = 0;
    int fixedArea_ = 0;
};

}  // namespace mkmdb
