#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace mkmdb {

// One property record of a form's design: the property's id, the value's
// type (platform/jet/FormFormat.h: 1 yes/no, 2 byte, 3 integer, 4 long,
// 6 single, 8 double, 9 GUID, 10 text, 11 binary, 12 memo) and its bytes.
struct FormPropertyDesc {
    uint16_t id = 0;
    uint32_t type = 0;
    QByteArray value;
    uint32_t width = 0;

    // By the property's SaveAsText name (see jet::FormProperties); an
    // unknown name throws WriteError.
    static FormPropertyDesc text(const QString& name, const QString& value);
    static FormPropertyDesc memo(const QString& name, const QString& value);
    static FormPropertyDesc integer(const QString& name, int16_t value);
    static FormPropertyDesc longValue(const QString& name, int32_t value);
    static FormPropertyDesc byteValue(const QString& name, uint8_t value);
    static FormPropertyDesc single(const QString& name, float value);
    static FormPropertyDesc notDefault(const QString& name);  // a yes/no stored without a value
    static FormPropertyDesc binary(const QString& name, const QByteArray& value);
    // A property by its id, for ids not yet named.
    static FormPropertyDesc raw(uint16_t id, uint32_t type, const QByteArray& value);
    // An embedded macro: its XML as UTF-16 bytes in a binary value. No given
    // file holds one, so the id is the caller's.
    static FormPropertyDesc embeddedMacro(uint16_t id, const QString& xml);
};

// A section or control (or a default control) of a design, with the
// controls inside it.
struct FormObjectDesc {
    uint16_t type = 0;  // Access's control type: Label 100, TextBox 109, Detail 152, ...
    QString name;       // written as the Name property (none for a default control)
    QList<FormPropertyDesc> properties;
    QList<FormObjectDesc> children;
};

// A form or report: its own properties, its default controls and its
// sections (each with its controls). `blob` and `typeInfo`, when not empty,
// are written instead of the made ones (damaged designs).
struct FormDesc {
    QString name;
    QList<FormPropertyDesc> properties;
    QList<FormObjectDesc> defaults;
    QList<FormObjectDesc> sections;
    QByteArray blob;
    QByteArray typeInfo;
};

}  // namespace mkmdb
