#include "tools/mkmdb/ColumnType.h"

#include <array>
#include <utility>

namespace mkmdb {

namespace {
constexpr int kCurrencySize = 8;
constexpr int kDoubleSize = 8;
constexpr int kSingleSize = 4;
constexpr int kLongSize = 4;
constexpr int kIntegerSize = 2;
constexpr int kByteSize = 1;
constexpr int kGuidSize = 16;
constexpr int kDecimalSize = 17;

const std::array<std::pair<const char*, ColumnType>, 17> kNames = {{
    {"Boolean", ColumnType::Boolean},
    {"Byte", ColumnType::Byte},
    {"Integer", ColumnType::Integer},
    {"Long", ColumnType::Long},
    {"Currency", ColumnType::Currency},
    {"Single", ColumnType::Single},
    {"Double", ColumnType::Double},
    {"DateTime", ColumnType::DateTime},
    {"Binary", ColumnType::Binary},
    {"Text", ColumnType::Text},
    {"OLE", ColumnType::OLE},
    {"Memo", ColumnType::Memo},
    {"GUID", ColumnType::GUID},
    {"Decimal", ColumnType::Decimal},
    {"Date", ColumnType::DateTime},
    {"YesNo", ColumnType::Boolean},
    {"Numeric", ColumnType::Decimal},
}};
}  // namespace

int fixedSizeOf(ColumnType type) {
    switch (type) {
        case ColumnType::Byte:
            return kByteSize;
        case ColumnType::Integer:
            return kIntegerSize;
        case ColumnType::Long:
        case ColumnType::Single:
            return type == ColumnType::Long ? kLongSize : kSingleSize;
        case ColumnType::Currency:
            return kCurrencySize;
        case ColumnType::Double:
        case ColumnType::DateTime:
            return kDoubleSize;
        case ColumnType::GUID:
            return kGuidSize;
        case ColumnType::Decimal:
            return kDecimalSize;
        default:
            return 0;
    }
}

bool isLongValue(ColumnType type) {
    return type == ColumnType::Memo || type == ColumnType::OLE;
}

bool isVariable(ColumnType type) {
    return type == ColumnType::Text || type == ColumnType::Binary || isLongValue(type);
}

std::optional<ColumnType> columnTypeFromName(const QString& name) {
    for (const auto& [text, type] : kNames) {
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) return type;
    }
    return std::nullopt;
}

QString columnTypeName(ColumnType type) {
    for (const auto& [text, t] : kNames) {
        if (t == type) return QString::fromLatin1(text);
    }
    return QStringLiteral("0x%1").arg(int(type), 2, 16, QLatin1Char('0'));
}

}  // namespace mkmdb
