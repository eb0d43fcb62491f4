#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace jet {

// One row of a macro's action grid as stored.
struct MacroGridEntry {
    int action = 0;      // the action's number; 0 none
    QString actionName;  // its name where known, else "Action<number>"; empty for none
    QString macroName;
    QString condition;
    QString comment;
    QStringList arguments;  // by position; empty cells empty
};

// The action grid of a named macro's Blob stream (or an Access 97 macro's
// LvExtra): its rows in order. A row that runs past the stream, or a text
// outside its row, throws JetError(Damaged) naming `where` ("'x.accdb',
// macro 'AutoExec'") and the offset.
class MacroGrid {
public:
    static std::vector<MacroGridEntry> read(const QByteArray& bytes, const QString& where);
    // The name of an action number, as the macro window shows it; empty
    // when this reader does not know it.
    static QString actionName(int number);
    // The number of an action's name; 0 when not known.
    static int actionNumber(const QString& name);
};

}  // namespace jet
