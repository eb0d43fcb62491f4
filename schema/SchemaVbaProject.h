#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace schema {

// The VBA project's own settings, as its dir stream holds them. The
// protection fields and the editor's window positions are not kept: they
// change on almost every save.
struct SchemaVbaProject {
    QString name;
    QString description;
    QString helpFile;
    std::int64_t helpContext = 0;
    QString constants;      // conditional compilation constants, "A = 1 : B = 0"
    bool hasSource = true;  // false for a compiled file (.mde, .accde): module names only
};

// One reference of the VBA project (VBProject.References), in the
// project's order.
struct SchemaReference {
    QString name;
    QString kind;     // "registered", "project" or "control"
    QString guid;     // registered and control: the type library's id; empty otherwise
    QString version;  // registered: "major.minor"; empty otherwise
    QString path;     // the library file, or the other project's file

    // A registered library's path differs between machines: shown, not compared.
    bool pathCompared() const { return kind == QLatin1String("project"); }
};

// One module of the VBA project (VBComponent and its CodeModule).
struct SchemaModule {
    QString name;
    QString kind;  // "standard", "class", "document" or "designer"
    // The source with "\n" line ends, no line ends at its end and without
    // the four header attributes that restate the name and fixed flags.
    QString code;
    bool hasSource = true;  // false in a compiled file
    // Not empty when this module could not be read: the damage, naming the
    // file and the module. Its code is then empty and not compared.
    QString failure;
};

}  // namespace schema
