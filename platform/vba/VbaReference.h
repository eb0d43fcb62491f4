#pragma once

#include <QString>

namespace vba {

// One reference of the VBA project, as its dir stream holds it.
struct VbaReference {
    enum class Kind { Registered, Project, Control };

    QString name;
    Kind kind = Kind::Registered;
    QString libid;  // as stored: "*\G{guid}#major.minor#lcid#path#description", ...
    QString guid;   // registered and control: "{...}" in capitals; empty for a project
    int major = 0;  // registered and control: the type library's version
    int minor = 0;
    QString path;  // the library's file, or the other project's file
};

}  // namespace vba
