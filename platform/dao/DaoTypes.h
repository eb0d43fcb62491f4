#pragma once

#include <QString>
#include <cstdint>

#include "platform/automation/Variant.h"
#include "platform/jet/JetValue.h"

namespace jet {
struct ColumnDefinition;
struct JetFormat;
}  // namespace jet

namespace dao {

// DAO's enumerations and how the stored column types map onto them.
namespace types {
constexpr int kBoolean = 1;
constexpr int kByte = 2;
constexpr int kInteger = 3;
constexpr int kLong = 4;
constexpr int kCurrency = 5;
constexpr int kSingle = 6;
constexpr int kDouble = 7;
constexpr int kDate = 8;
constexpr int kBinary = 9;
constexpr int kText = 10;
constexpr int kLongBinary = 11;
constexpr int kMemo = 12;
constexpr int kGuid = 15;
constexpr int kBigInt = 16;
constexpr int kDecimal = 20;
constexpr int kAttachment = 101;
}  // namespace types

namespace fieldattr {
constexpr std::int64_t kFixed = 0x1;
constexpr std::int64_t kVariable = 0x2;
constexpr std::int64_t kAutoIncrement = 0x10;
constexpr std::int64_t kUpdatable = 0x20;
constexpr std::int64_t kSystem = 0x2000;
constexpr std::int64_t kHyperlink = 0x8000;
}  // namespace fieldattr

namespace tableattr {
constexpr std::int64_t kSystemObject = 0x80000002LL;
constexpr std::int64_t kHiddenObject = 0x1;
constexpr std::int64_t kAttachedOdbc = 0x20000000LL;
constexpr std::int64_t kAttachedTable = 0x40000000LL;
}  // namespace tableattr

class DaoTypes {
public:
    // DataTypeEnum of a stored column type.
    static int fieldType(std::uint8_t jetType);
    // Field.Size: characters for text, storage bytes for numbers, 0 for memo
    // and long binary.
    static std::int64_t fieldSize(const jet::ColumnDefinition& column,
                                  const jet::JetFormat& format);
    static std::int64_t fieldAttributes(const jet::ColumnDefinition& column);
    // A stored value as the automation value DAO hands out.
    static automation::Variant toVariant(const jet::JetValue& value);
};

}  // namespace dao
