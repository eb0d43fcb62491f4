#pragma once

#include <QString>
#include <QStringList>

namespace schema {

// One row of a macro's action grid, as the macro window shows it and as
// files saved before Access 2010 keep a macro: the macro name column (it
// starts a submacro), the condition ("..." goes on with the condition
// above), the comment, the action and its arguments by position. A row
// without an action holds a comment or a name only.
struct MacroGridRow {
    QString macroName;
    QString condition;
    QString comment;
    QString action;  // the action's name, e.g. "OpenForm"; empty for none
    QStringList arguments;

    bool operator==(const MacroGridRow&) const = default;
};

}  // namespace schema
