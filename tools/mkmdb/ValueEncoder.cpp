#include "tools/mkmdb/ValueEncoder.h"

#include <QUuid>
#include <array>
#include <cmath>
#include <limits>

#include "tools/mkmdb/ByteWriter.h"
#include "tools/mkmdb/JetWriterFormat.h"
#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

namespace {
constexpr double kSecondsPerDay = 86400.0;
constexpr double kCurrencyScale = 10000.0;
constexpr int kGuidSize = 16;
constexpr int kGuidHexDigits = 32;
constexpr int kDecimalWords = 4;
constexpr uint8_t kDecimalNegative = 0x80;

QString describe(const CellValue& v) {
    if (const auto* s = std::get_if<QString>(&v)) return QStringLiteral("\"%1\"").arg(*s);
    if (const auto* i = std::get_if<int64_t>(&v)) return QString::number(*i);
    if (const auto* d = std::get_if<double>(&v)) return QString::number(*d);
    if (const auto* b = std::get_if<bool>(&v))
        return *b ? QStringLiteral("true") : QStringLiteral("false");
    return QStringLiteral("binary");
}

template <typename T>
void checkRange(int64_t v, const QString& where) {
    if (v < int64_t(std::numeric_limits<T>::min()) || v > int64_t(std::numeric_limits<T>::max()))
        throw WriteError(QStringLiteral("%1: %2 is out of range").arg(where).arg(v));
}
}  // namespace

double ValueEncoder::accessDate(const QDateTime& dateTime) {
    const QDate date = dateTime.date();
    const int64_t day = date.toJulianDay() - jet::kAccessEpochJulianDay;
    const double fraction = dateTime.time().msecsSinceStartOfDay() / 1000.0 / kSecondsPerDay;
    return day < 0 ? double(day) - fraction : double(day) + fraction;
}

double ValueEncoder::accessDate(const QString& text, const QString& where) {
    QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (!d.isValid())
            throw WriteError(QStringLiteral("%1: \"%2\" is not a date").arg(where, text));
        dt = QDateTime(d, QTime(0, 0));
    }
    return accessDate(dt);
}

int64_t ValueEncoder::toInteger(const CellValue& v, const QString& where) {
    if (const auto* i = std::get_if<int64_t>(&v)) return *i;
    if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (const auto* d = std::get_if<double>(&v)) return int64_t(std::llround(*d));
    if (const auto* s = std::get_if<QString>(&v)) {
        bool ok = false;
        const qlonglong n = s->toLongLong(&ok);
        if (ok) return n;
    }
    throw WriteError(QStringLiteral("%1: %2 is not an integer").arg(where, describe(v)));
}

double ValueEncoder::toDouble(const CellValue& v, const QString& where) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* i = std::get_if<int64_t>(&v)) return double(*i);
    if (const auto* s = std::get_if<QString>(&v)) {
        bool ok = false;
        const double d = s->toDouble(&ok);
        if (ok) return d;
    }
    throw WriteError(QStringLiteral("%1: %2 is not a number").arg(where, describe(v)));
}

QByteArray ValueEncoder::guidBytes(const CellValue& v, const QString& where) {
    if (const auto* b = std::get_if<QByteArray>(&v)) {
        if (b->size() == kGuidSize) return *b;
    }
    if (const auto* s = std::get_if<QString>(&v)) {
        const QUuid id = QUuid::fromString(*s);
        const bool allZero = s->count(QLatin1Char('0')) == kGuidHexDigits;
        if (!id.isNull() || allZero) {
            // First three groups little-endian, the last eight bytes as written.
            QByteArray out(kGuidSize, '\0');
            ByteWriter::put32(out, 0, id.data1);
            ByteWriter::put16(out, 4, id.data2);
            ByteWriter::put16(out, 6, id.data3);
            for (int i = 0; i < 8; ++i) out[8 + i] = char(id.data4[i]);
            return out;
        }
    }
    throw WriteError(QStringLiteral("%1: %2 is not a GUID").arg(where, describe(v)));
}

QByteArray ValueEncoder::decimalBytes(const CellValue& v, int scale, const QString& where) {
    QString text;
    if (const auto* s = std::get_if<QString>(&v))
        text = s->trimmed();
    else if (const auto* i = std::get_if<int64_t>(&v))
        text = QString::number(*i);
    else if (const auto* d = std::get_if<double>(&v))
        text = QString::number(*d, 'f', scale);
    else
        throw WriteError(QStringLiteral("%1: %2 is not a decimal").arg(where, describe(v)));
    bool negative = text.startsWith(QLatin1Char('-'));
    if (negative || text.startsWith(QLatin1Char('+'))) text.remove(0, 1);
    QString intPart = text.section(QLatin1Char('.'), 0, 0);
    QString fracPart = text.section(QLatin1Char('.'), 1);
    if (fracPart.size() > scale)
        throw WriteError(
            QStringLiteral("%1: %2 has more than %3 decimals").arg(where, text).arg(scale));
    fracPart = fracPart.leftJustified(scale, QLatin1Char('0'));
    const QString digits = intPart + fracPart;
    // Little-endian 32-bit words of the unscaled value.
    std::array<uint32_t, kDecimalWords> words{};
    constexpr uint64_t kBase = 10;
    for (QChar c : digits) {
        if (!c.isDigit())
            throw WriteError(QStringLiteral("%1: \"%2\" is not a decimal").arg(where, text));
        uint64_t carry = uint64_t(c.digitValue());
        for (uint32_t& w : words) {
            const uint64_t x = uint64_t(w) * kBase + carry;
            w = uint32_t(x);
            carry = x >> 32;
        }
        if (carry) throw WriteError(QStringLiteral("%1: \"%2\" is too large").arg(where, text));
    }
    QByteArray out(1 + 4 * kDecimalWords, '\0');
    out[0] = char(negative ? kDecimalNegative : 0);
    for (int i = 0; i < kDecimalWords; ++i)
        ByteWriter::put32(out, 1 + 4 * i, words[size_t(kDecimalWords - 1 - i)]);
    return out;
}

QByteArray ValueEncoder::encode(ColumnType type, const CellValue& v, const QString& where,
                                bool compressText, int scale) const {
    QByteArray out;
    switch (type) {
        case ColumnType::Boolean:
            out = QByteArray(1, char(toInteger(v, where) != 0 ? 1 : 0));
            break;
        case ColumnType::Byte: {
            const int64_t n = toInteger(v, where);
            checkRange<uint8_t>(n, where);
            out = QByteArray(1, char(n));
            break;
        }
        case ColumnType::Integer: {
            const int64_t n = toInteger(v, where);
            checkRange<int16_t>(n, where);
            out = QByteArray(2, '\0');
            ByteWriter::put16(out, 0, uint16_t(n));
            break;
        }
        case ColumnType::Long: {
            const int64_t n = toInteger(v, where);
            checkRange<int32_t>(n, where);
            out = QByteArray(4, '\0');
            ByteWriter::put32(out, 0, uint32_t(n));
            break;
        }
        case ColumnType::Currency:
            out = QByteArray(8, '\0');
            ByteWriter::put64(out, 0, uint64_t(std::llround(toDouble(v, where) * kCurrencyScale)));
            break;
        case ColumnType::Single:
            out = QByteArray(4, '\0');
            ByteWriter::putFloat(out, 0, float(toDouble(v, where)));
            break;
        case ColumnType::Double:
            out = QByteArray(8, '\0');
            ByteWriter::putDouble(out, 0, toDouble(v, where));
            break;
        case ColumnType::DateTime: {
            out = QByteArray(8, '\0');
            const auto* s = std::get_if<QString>(&v);
            ByteWriter::putDouble(out, 0, s ? accessDate(*s, where) : toDouble(v, where));
            break;
        }
        case ColumnType::GUID:
            out = guidBytes(v, where);
            break;
        case ColumnType::Decimal:
            out = decimalBytes(v, scale, where);
            break;
        case ColumnType::Text:
        case ColumnType::Memo: {
            const auto* s = std::get_if<QString>(&v);
            if (!s) throw WriteError(QStringLiteral("%1: %2 is not text").arg(where, describe(v)));
            out = text_.value(*s, compressText);
            break;
        }
        case ColumnType::Binary:
        case ColumnType::OLE:
        case ColumnType::AccessObject:
            if (const auto* b = std::get_if<QByteArray>(&v)) {
                out = *b;
            } else if (const auto* s = std::get_if<QString>(&v)) {
                out = s->toUtf8();
            } else {
                throw WriteError(QStringLiteral("%1: %2 is not binary").arg(where, describe(v)));
            }
            break;
    }
    return out;
}

}  // namespace mkmdb
