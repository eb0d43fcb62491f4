#include "platform/dao/DaoTypes.h"

#include "platform/jet/ColumnDefinition.h"
#include "platform/jet/JetFormat.h"

namespace dao {

namespace {

constexpr std::int64_t kGuidSize = 16;
constexpr std::int64_t kDecimalSize = 16;
constexpr int kGuidBytes = 16;

QString guidText(const QByteArray& b) {
    auto byte = [&](int k) {
        return QStringLiteral("%1")
            .arg(static_cast<std::uint8_t>(b[k]), 2, 16, QLatin1Char('0'))
            .toUpper();
    };
    // The first three groups are stored little-endian.
    return QStringLiteral("{guid {%1%2%3%4-%5%6-%7%8-%9%10-%11}}")
        .arg(byte(3), byte(2), byte(1), byte(0), byte(5), byte(4), byte(7), byte(6))
        .arg(byte(8), byte(9), QString::fromLatin1(b.mid(10, 6).toHex().toUpper()));
}

}  // namespace

int DaoTypes::fieldType(std::uint8_t jetType) {
    switch (jetType) {
        case jet::type::kNumeric:
            return types::kDecimal;
        case jet::type::kBigInt:
            return types::kBigInt;
        case jet::type::kComplex:
            return types::kAttachment;
        case jet::type::kExtendedDate:
            return types::kDate;
        default:
            return jetType;
    }
}

std::int64_t DaoTypes::fieldSize(const jet::ColumnDefinition& column,
                                 const jet::JetFormat& format) {
    switch (column.type) {
        case jet::type::kBoolean:
        case jet::type::kByte:
            return 1;
        case jet::type::kInteger:
            return 2;
        case jet::type::kLong:
        case jet::type::kSingle:
        case jet::type::kComplex:
            return 4;
        case jet::type::kCurrency:
        case jet::type::kDouble:
        case jet::type::kDateTime:
        case jet::type::kBigInt:
            return 8;
        case jet::type::kGuid:
            return kGuidSize;
        case jet::type::kNumeric:
            return kDecimalSize;
        case jet::type::kMemo:
        case jet::type::kOle:
            return 0;
        case jet::type::kText:
            return format.unicodeText ? column.length / 2 : column.length;
        default:
            return column.length;
    }
}

std::int64_t DaoTypes::fieldAttributes(const jet::ColumnDefinition& column) {
    std::int64_t a = column.isFixed() ? fieldattr::kFixed : fieldattr::kVariable;
    if ((column.flags & jet::column::kAutoLong) != 0 ||
        (column.type == jet::type::kGuid && (column.flags & jet::column::kAutoGuid) != 0)) {
        a |= fieldattr::kAutoIncrement;
    }
    if ((column.flags & jet::column::kHyperlink) != 0 && column.type == jet::type::kMemo) {
        a |= fieldattr::kHyperlink;
    }
    if ((column.flags & jet::column::kSystem) != 0) a |= fieldattr::kSystem;
    return a | fieldattr::kUpdatable;
}

automation::Variant DaoTypes::toVariant(const jet::JetValue& value) {
    using Kind = jet::JetValue::Kind;
    switch (value.kind) {
        case Kind::Null:
            return automation::Variant::null();
        case Kind::Boolean:
            return automation::Variant(value.integer != 0);
        case Kind::Integer:
            return automation::Variant(value.integer);
        case Kind::Double:
            return automation::Variant(value.number);
        case Kind::Currency:
            return automation::Variant::currency(value.integer);
        case Kind::Date:
            return automation::Variant::date(value.number);
        case Kind::Text:
            return automation::Variant(value.text);
        case Kind::Binary:
            // Byte arrays travel as text: a GUID in DAO's own spelling, other
            // bytes as hexadecimal digits.
            if (value.bytes.size() == kGuidBytes) return automation::Variant(guidText(value.bytes));
            return automation::Variant(QString::fromLatin1(value.bytes.toHex().toUpper()));
    }
    return automation::Variant();
}

}  // namespace dao
