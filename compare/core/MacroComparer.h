#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "compare/core/ObjectDifference.h"
#include "schema/SchemaObjects.h"

namespace compare {

// The macros: named ones matched by name, data macros by their table and
// event or name (letter case aside). A macro differs when the lines of its
// readable text (schema::MacroText) differ; the change ("macro") keeps
// both XML texts whole (for a macro saved without XML, its rendered grid)
// and the unified diff of the lines. One that could not be read shows as
// failed, with the damage's text. Data macros are kind kObjectMacros with
// their table in `table`.
class MacroComparer {
public:
    static void compare(const schema::SchemaObjects& source, const schema::SchemaObjects& target,
                        std::vector<ObjectDifference>& out);

    // The readable lines of a named macro: of its XML, or of its grid.
    static QStringList linesOf(const schema::SchemaMacro& macro);
    // The change of two macros' texts; none when their lines are equal.
    static std::optional<ObjectChange> change(const QString& what, const QString& source,
                                              const QString& target, const QStringList& a,
                                              const QStringList& b);
};

}  // namespace compare
