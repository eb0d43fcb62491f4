#include "platform/jet/RowDecoder.h"

#include "platform/jet/ColumnDefinition.h"
#include "platform/jet/JetFormat.h"
#include "platform/jet/LongValueReader.h"
#include "platform/jet/PageChannel.h"
#include "platform/jet/TableDefinition.h"
#include "platform/jet/TextDecoder.h"

namespace jet {

namespace {

constexpr std::uint32_t kJet3JumpUnit = 256;

std::uint32_t fixedSize(const ColumnDefinition& c) {
    switch (c.type) {
        case type::kBoolean:
            return 0;
        case type::kByte:
            return 1;
        case type::kInteger:
            return 2;
        case type::kLong:
        case type::kSingle:
        case type::kComplex:
            return 4;
        case type::kCurrency:
        case type::kDouble:
        case type::kDateTime:
        case type::kBigInt:
            return 8;
        case type::kGuid:
            return 16;
        case type::kNumeric:
            return 17;
        default:
            return c.length;
    }
}

// "<row>, column '<name>'", put into words when an error names it.
struct ColumnPlace {
    const ByteView* row;
    const ColumnDefinition* column;
    static QString describe(const void* context) {
        const auto* p = static_cast<const ColumnPlace*>(context);
        return QStringLiteral("%1, column '%2'").arg(p->row->where(), p->column->name);
    }
};

}  // namespace

RowDecoder::RowDecoder(PageChannel& channel, const TableDefinition& table, const TextDecoder& text,
                       QByteArray row, QString where)
    : channel_(channel),
      table_(table),
      text_(text),
      format_(channel.format()),
      bytes_(std::move(row)),
      row_(bytes_, std::move(where)) {
    columnCount_ = format_.rowColumnCountSize == 1 ? row_.u8(0) : row_.u16(0);
    const std::uint32_t maskLength = (columnCount_ + 7) / 8;
    if (maskLength + format_.rowColumnCountSize > row_.size()) {
        row_.fail(QStringLiteral("a row of %1 bytes cannot hold the null mask of %2 columns")
                      .arg(row_.size())
                      .arg(columnCount_));
    }
    nullMaskStart_ = row_.size() - maskLength;
    if (table_.variableColumns() > 0) readVariableOffsets();
}

void RowDecoder::readVariableOffsets() {
    const std::uint32_t end = nullMaskStart_;  // the trailer ends where the mask starts
    std::uint32_t count = 0;
    std::vector<std::uint32_t> offsets;
    if (format_.rowVarCountSize == 2) {
        if (end < 2) row_.fail(QStringLiteral("the row is too short for its variable columns"));
        count = row_.u16(end - 2);
        if (count * 2 + 4 > end) {
            row_.fail(QStringLiteral("%1 variable columns do not fit the row").arg(count));
        }
        for (std::uint32_t i = 0; i <= count; ++i) offsets.push_back(row_.u16(end - 4 - 2 * i));
    } else {
        if (end < 1) row_.fail(QStringLiteral("the row is too short for its variable columns"));
        count = row_.u8(end - 1);
        const std::uint32_t jumps = (row_.size() - 1) / kJet3JumpUnit;
        if (end < 2 + jumps + count) {
            row_.fail(QStringLiteral("%1 variable columns do not fit the row").arg(count));
        }
        const std::uint32_t jumpStart = end - 2;      // jump k at jumpStart - k
        const std::uint32_t first = end - 2 - jumps;  // offset byte i at first - i
        std::uint32_t usable = jumps;
        if (usable > 0 && (first - count) / kJet3JumpUnit < usable) --usable;
        std::uint32_t used = 0;
        for (std::uint32_t i = 0; i <= count; ++i) {
            while (used < usable && row_.u8(jumpStart - used) == i) ++used;
            offsets.push_back(row_.u8(first - i) + kJet3JumpUnit * used);
        }
    }
    for (std::uint32_t i = 0; i <= count; ++i) {
        if (offsets[i] > end || (i > 0 && offsets[i] < offsets[i - 1])) {
            row_.fail(QStringLiteral("variable column offset %1 (%2) is out of order or past the "
                                     "row data")
                          .arg(i)
                          .arg(offsets[i]));
        }
    }
    varOffsets_ = std::move(offsets);
}

bool RowDecoder::isNull(const ColumnDefinition& column) const {
    if (column.number >= columnCount_) return true;
    const std::uint8_t mask = row_.u8(nullMaskStart_ + column.number / 8);
    return (mask & (1u << (column.number % 8))) == 0;
}

std::optional<QByteArray> RowDecoder::raw(const ColumnDefinition& column) const {
    if (isNull(column)) return std::nullopt;
    if (column.type == type::kBoolean) return QByteArray();
    if (column.isFixed()) {
        const std::uint32_t start = format_.rowColumnCountSize + column.fixedOffset;
        const std::uint32_t size = fixedSize(column);
        if (start > nullMaskStart_ || size > nullMaskStart_ - start) {
            row_.fail(QStringLiteral("fixed column '%1' lies outside the row").arg(column.name));
        }
        return row_.bytes(start, size);
    }
    if (varOffsets_.empty() || column.varIndex + 1u >= varOffsets_.size()) return std::nullopt;
    const std::uint32_t start = varOffsets_[column.varIndex];
    const std::uint32_t end = varOffsets_[column.varIndex + 1u];
    return row_.bytes(start, end - start);
}

JetValue RowDecoder::value(const ColumnDefinition& column) const {
    if (column.type == type::kBoolean) return JetValue::boolean(!isNull(column));
    const std::optional<QByteArray> stored = raw(column);
    if (!stored) return JetValue::null();
    const ColumnPlace place{&row_, &column};
    ByteView v(stored->constData(), static_cast<std::uint32_t>(stored->size()),
               &ColumnPlace::describe, &place);
    switch (column.type) {
        case type::kByte:
            return JetValue::integerValue(v.u8(0));
        case type::kInteger:
            return JetValue::integerValue(v.i16(0));
        case type::kLong:
            return JetValue::integerValue(v.i32(0));
        case type::kBigInt:
            return JetValue::integerValue(v.i64(0));
        case type::kCurrency:
            return JetValue::currency(v.i64(0));
        case type::kSingle:
            return JetValue::doubleValue(v.f32(0));
        case type::kDouble:
            return JetValue::doubleValue(v.f64(0));
        case type::kDateTime:
            return JetValue::date(v.f64(0));
        case type::kText:
            return JetValue::textValue(text_.decode(*stored));
        case type::kMemo:
        case type::kOle: {
            if (stored->isEmpty())
                return column.type == type::kMemo ? JetValue::textValue({}) : JetValue::binary({});
            const QByteArray data = LongValueReader::read(
                channel_, *stored,
                QStringLiteral("column '%1' of '%2'").arg(column.name, table_.tableName()));
            if (column.type == type::kMemo) return JetValue::textValue(text_.decode(data));
            return JetValue::binary(data);
        }
        default:
            return JetValue::binary(*stored);
    }
}

}  // namespace jet
