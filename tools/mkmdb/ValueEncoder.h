#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "tools/mkmdb/CellValue.h"
#include "tools/mkmdb/ColumnType.h"
#include "tools/mkmdb/TextEncoder.h"

namespace mkmdb {

// Converts a value into the bytes of a Jet type. Used for row values
// (fixed area and variable data before long-value storage) and for stored
// property values.
class ValueEncoder {
public:
    explicit ValueEncoder(const TextEncoder& text) : text_(text) {}

    // `where` names the table/column/property for error messages.
    QByteArray encode(ColumnType type, const CellValue& value, const QString& where,
                      bool compressText = false, int scale = 0) const;

    // Access date: days since 1899-12-30, time as the fraction's magnitude.
    static double accessDate(const QDateTime& dateTime);
    // Parses "yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss" (taken as clock time).
    static double accessDate(const QString& text, const QString& where);

private:
    static int64_t toInteger(const CellValue& value, const QString& where);
    static double toDouble(const CellValue& value, const QString& where);
    static QByteArray guidBytes(const CellValue& value, const QString& where);
    static QByteArray decimalBytes(const CellValue& value, int scale, const QString& where);

    const TextEncoder& text_;
};

}  // namespace mkmdb
