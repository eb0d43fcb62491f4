#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "schema/MacroGridRow.h"

namespace schema {

// The readable, deterministic text of a macro, for people and for line
// diffs: one statement per line, indented four spaces per level of nesting.
//
//     ' Open the main form
//     OpenForm FormName="Orders", View=Normal
//     If [Forms]![Orders]![Total]>100 Then
//         MsgBox Message="Large order"
//     Else If IsNull([Total]) Then
//         StopMacro
//     Else
//         RunCode FunctionName="Check()"
//     End If
//     Group "Tidy up"
//         Close ObjectType=Form, ObjectName="Orders"
//     End Group
//     Submacro Retry
//         RunMacro MacroName="AutoExec"
//     End Submacro
//
// An action's arguments are written by name, in the stored order; a value
// is quoted ("" inside a quoted value, \n for a line break) unless the
// argument takes one of Access's named settings (View, DataMode,
// WindowMode, ObjectType, ...) and the value is a single word or number.
// Data macros read "DataMacro AfterUpdate" (or "DataMacro "Name"" with its
// "Parameter" lines) ... "End DataMacro", their data blocks
// "ForEachRecord In="T", WhereCondition="..."" ... "End ForEachRecord" (so
// LookUpRecord, CreateRecord and EditRecord). Comments are lines starting
// "' ". An element the rendering does not know is written with its
// attributes and text, so nothing the XML says is lost. The ignored values
// of the XML (MinimumClientDesignVersion, Collapsed) are left out.
class MacroText {
public:
    // One macro of a text that holds several: a data macro of a table
    // (key: its event, "AfterUpdate", or its name) or a macro of a form's
    // list (key: "control.event" or "event"). A single macro has an empty key.
    struct Part {
        QString key;
        QStringList lines;
    };

    // The lines of a macro's [MS-AXL] XML (UserInterfaceMacro,
    // UserInterfaceMacros or DataMacros, of either namespace). Throws
    // MacroTextError when the XML does not parse.
    static QStringList fromXml(const QString& xml);
    // The same lines, cut at each macro of a list (each DataMacro of a
    // table's DataMacros); one part with an empty key for a single macro.
    static std::vector<Part> parts(const QString& xml);

    // The lines of a macro kept only as its action grid, in the same form:
    // a name starts a "Submacro", a condition an "If ... Then" block that
    // "..." rows go on with; arguments are named where the action is known
    // ("Argument3" otherwise) and empty ones left out. Rows whose comment
    // holds a part of the XML ("_AXL:") are not shown.
    static QStringList fromGrid(const std::vector<MacroGridRow>& rows);

    // A grid comment that carries a part of the macro's XML starts so.
    static constexpr QLatin1StringView kXmlCommentPrefix{"_AXL:"};
    // The XML of a grid: its "_AXL:" comments joined, or an empty text.
    static QString xmlOfGrid(const std::vector<MacroGridRow>& rows);

    // XML nested deeper than this fails as damaged rather than being followed.
    static constexpr int kMaxDepth = 200;
};

}  // namespace schema
