#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace schema {

// One property of a form, a section or a control, by its Access name (or
// its number when not yet named) with its value as SaveAsText shows it.
struct SchemaFormProperty {
    QString name;  // "Caption"; the id in decimal when not named
    QString value;
    int id = 0;
    bool named = true;
};

// A section or a control of a form's design, in design order.
struct SchemaControl {
    QString name;
    QString type;        // as SaveAsText names it: "Section", "TextBox", ...
    int typeNumber = 0;  // Access's control type
    QString section;     // the section it sits in; empty for a section
    QString parent;      // the control it sits in (a tab page, an option group); else empty
    std::vector<SchemaFormProperty> properties;

    const SchemaFormProperty* property(const QString& n) const {
        for (const SchemaFormProperty& p : properties) {
            if (p.name == n) return &p;
        }
        return nullptr;
    }
};

// A form or a report: its own properties, its sections and controls. An
// Access 97 design is not decoded: only its stored bytes' fingerprint is.
struct SchemaForm {
    QString name;
    QString recordSource;  // empty when it has none
    std::vector<SchemaFormProperty> properties;
    std::vector<SchemaControl> controls;  // sections and controls, in design order
    // The default control of each type and a report's grouping levels, as
    // controls named by their type ("Label", "BreakLevel 1").
    std::vector<SchemaControl> defaults;
    // Access 97: the stored design is compared as bytes only ("design changed").
    bool decoded = true;
    QString fingerprint;  // of the stored bytes, when not decoded
    // Not empty when this design could not be read: the damage, naming the
    // file and the form. It is then not compared beyond its name.
    QString failure;

    const SchemaFormProperty* property(const QString& n) const {
        for (const SchemaFormProperty& p : properties) {
            if (p.name == n) return &p;
        }
        return nullptr;
    }
};

}  // namespace schema
