#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace jet {

// One property record of a design: its id (the same property has the same
// id in every kind of control), the value's type and bytes.
struct FormRecord {
    std::uint32_t ordinal = 0;  // SaveAsText writes a control's properties in this order
    std::uint16_t id = 0;
    std::uint32_t type = 0;
    std::uint32_t width = 0;
    QByteArray value;
};

// One object of a design: the form or report itself, a default control,
// a grouping level, a section or a control.
struct FormObject {
    std::uint16_t type = 0;  // Access's control type; form_format::kType*
    int parent = -1;         // index of the enclosing object; -1 for the form itself
    int depth = 0;
    std::vector<FormRecord> records;
};

// The `Blob` stream of a form or report: its design, every object in
// design order (a parent before its children).
class FormBlob {
public:
    // Damage throws JetError(Damaged) naming `where`.
    static FormBlob parse(const QByteArray& bytes, const QString& where);

    std::uint16_t version = 0;
    std::uint16_t versionRequired = 0;
    std::vector<FormObject> objects;

    // UTF-16LE text of `bytes` bytes (an odd last byte is left out).
    static QString utf16(const char* data, std::uint32_t bytes);
};

}  // namespace jet
