#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/vba/VbaProject.h"

namespace jet {
class AccessStorage;
}

namespace vba {

// Reads the VBA project of a database's storage tree: the storage
// VBA/VBAProject with its PROJECT stream and the storage VBA holding the
// dir stream and one stream per module ([MS-OVBA]). Module streams have
// random names: the dir stream names each one and says where its
// compressed source starts. A module's kind comes from PROJECT, matched by
// name without regard to letter case.
//
// Errors are jet::JetError(Damaged), "Damaged database: '<file>': ...",
// naming the stream and what is wrong: read() fails for the whole project
// (its dir stream), code() for one module only.
class VbaProjectReader {
public:
    // The project's storage and streams, from the tree's root.
    static const QString kProjectStorage;  // "VBA/VBAProject"
    static const QString kProjectStream;   // "VBA/VBAProject/PROJECT"
    static const QString kModuleStorage;   // "VBA/VBAProject/VBA"
    static const QString kDirStream;       // "VBA/VBAProject/VBA/dir"

    // The project's settings, references and modules; nullopt when the
    // tree holds no VBA project.
    static std::optional<VbaProject> read(const jet::AccessStorage& tree);

    struct Code {
        QString text;           // normalised (normalise()); empty without source
        bool hasSource = true;  // false in a compiled file (.mde, .accde)
    };
    // The source of one module of `project`.
    static Code code(const jet::AccessStorage& tree, const VbaProject& project,
                     const VbaProject::Module& module);

    // Source as VBA's editor gives it: "\r\n" between lines, no line ends
    // at its end, and without the header lines Attribute VB_Name, VB_Base,
    // VB_TemplateDerived and VB_Customizable (they restate the module's
    // name, its form's class id and fixed flags). Every other line stays.
    static QString normalise(const QString& source);
    // normalise() of source in Windows-1252 (the code page of nearly every
    // project), decoded as its lines are found: one pass, no text between.
    static QString normaliseWindows1252(const QByteArray& source);
};

}  // namespace vba
