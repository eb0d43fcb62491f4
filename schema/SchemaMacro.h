#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "schema/MacroGridRow.h"

namespace schema {

// A named macro (the Scripts storage; catalogue type -32766). Access 2010
// and later keep its whole [MS-AXL] XML; older files its action grid only.
// MacroText renders either as lines.
struct SchemaMacro {
    QString name;
    std::optional<QString> xml;      // absent for a macro saved without XML
    std::vector<MacroGridRow> grid;  // the grid's rows, without the XML's "_AXL:" rows
    // Not empty when this macro could not be read: the damage, naming the
    // file and the macro. Its content is then not compared.
    QString failure;
};

// One data macro of a table (its catalogue row's LvExtra, ACE 2010 and
// later): matched by its table and its event ("AfterInsert") or name.
struct SchemaDataMacro {
    QString table;
    QString name;     // the event, or the named data macro's name
    QString xml;      // its DataMacro element, whole
    QString failure;  // as SchemaMacro's
};

}  // namespace schema
