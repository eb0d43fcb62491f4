#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <variant>

namespace mkmdb {

// One value of a row or of a stored property. std::monostate is null.
// Dates are Access date doubles (days since 1899-12-30); Currency is a
// double; GUIDs are 16 raw bytes or text "{...}"; Decimal is text ("-12.50").
using CellValue = std::variant<std::monostate, bool, int64_t, double, QString, QByteArray>;

}  // namespace mkmdb
