#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace mkmdb {

// Jet column type codes (the byte stored in a column definition).
enum class ColumnType : uint8_t {
    Boolean = 0x01,
    Byte = 0x02,
    Integer = 0x03,
    Long = 0x04,
    Currency = 0x05,
    Single = 0x06,
    Double = 0x07,
    DateTime = 0x08,
    Binary = 0x09,
    Text = 0x0A,
    OLE = 0x0B,
    Memo = 0x0C,
    GUID = 0x0F,
    Decimal = 0x10,
    // Fixed-size binary of `size` bytes: MSysAccessObjects.Data.
    AccessObject = 0x11,
};

// Storage bytes of a fixed-size type; 0 for Boolean (null-mask bit) and for
// the variable types.
int fixedSizeOf(ColumnType type);
bool isLongValue(ColumnType type);
bool isVariable(ColumnType type);
// "Text", "Memo", "Long", ... and a few aliases ("Date", "Hyperlink" is not a type).
std::optional<ColumnType> columnTypeFromName(const QString& name);
QString columnTypeName(ColumnType type);

}  // namespace mkmdb
