#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace mkmdb {

// One row of a macro's action grid.
struct MacroGridRowDesc {
    QString macroName;
    QString condition;
    QString comment;
    QString action;  // its name ("OpenForm"), or "Action<number>"; empty for none
    QStringList arguments;
};

// A named macro, written to the Scripts storage of MSysAccessStorage with
// its catalogue row (type -32766): its grid rows, then, when `xml` is set,
// the XML as "_AXL:" comment rows as Access 2010 and later keep it.
struct MacroDesc {
    QString name;
    QString xml;
    bool hasXml = false;
    QList<MacroGridRowDesc> grid;
    int columnsShown = 0;
    // Damage for the tests: the Blob cut short by this many bytes.
    int cutBytes = 0;
};

// One data macro of a table, written to its catalogue row's LvExtra.
struct DataMacroDesc {
    QString name;  // its event ("AfterInsert") or name
    QString xml;
};

}  // namespace mkmdb
