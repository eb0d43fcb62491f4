#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace jet {

// One section or control as the `TypeInfo` stream lists it.
struct FormTypeEntry {
    std::uint8_t type = 0;  // Access's control type; 0xff for a field of the record source
    std::uint32_t id = 0;
    QByteArray name;  // in the ANSI code page of the Access that saved it, not recorded
};

// The `TypeInfo` stream of a form or report: every section and control
// with its type, id and name. The names' code page is not in the file, so
// the design's own (UTF-16) names are preferred; this list checks them.
class FormTypeInfo {
public:
    // Damage throws JetError(Damaged) naming `where`.
    static FormTypeInfo parse(const QByteArray& bytes, const QString& where);

    std::uint8_t objectType = 0;  // form_format::kTypeForm or kTypeReport
    std::vector<FormTypeEntry> entries;
};

}  // namespace jet
