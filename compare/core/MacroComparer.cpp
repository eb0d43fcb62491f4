#include "compare/core/MacroComparer.h"

#include "compare/core/ObjectPairing.h"
#include "compare/core/SqlLineDiff.h"
#include "schema/MacroText.h"
#include "schema/MacroTextError.h"

namespace compare {

using schema::MacroText;
using schema::SchemaDataMacro;
using schema::SchemaMacro;

namespace {

// The lines of an XML that was checked when it was read; a snapshot
// edited by hand may still hold one that does not parse, shown as is.
QStringList linesOfXml(const QString& xml) {
    try {
        return MacroText::fromXml(xml);
    } catch (const schema::MacroTextError&) {
        return SqlLineDiff::linesOf(xml);
    }
}

// The text a grid macro is kept as in its change: its rendered lines.
QString gridText(const SchemaMacro& m) {
    return MacroText::fromGrid(m.grid).join(QLatin1Char('\n'));
}

}  // namespace

QStringList MacroComparer::linesOf(const SchemaMacro& macro) {
    return macro.xml ? linesOfXml(*macro.xml) : MacroText::fromGrid(macro.grid);
}

std::optional<ObjectChange> MacroComparer::change(const QString& what, const QString& source,
                                                  const QString& target, const QStringList& a,
                                                  const QStringList& b) {
    if (a == b) return std::nullopt;
    return ObjectChange{what, source, target, SqlLineDiff::unified(SqlLineDiff::diff(a, b, a, b))};
}

void MacroComparer::compare(const schema::SchemaObjects& source,
                            const schema::SchemaObjects& target,
                            std::vector<ObjectDifference>& out) {
    matchDifferences(
        schema::kObjectMacros, source.macros, target.macros,
        [](const SchemaMacro& m) -> const QString& { return m.name; },
        [](const SchemaMacro& x, const SchemaMacro& y, ObjectDifference& d) {
            if (!x.failure.isEmpty() || !y.failure.isEmpty()) {
                d.changes.push_back({QStringLiteral("failed"), x.failure, y.failure, {}});
            } else {
                const QString a = x.xml ? *x.xml : gridText(x);
                const QString b = y.xml ? *y.xml : gridText(y);
                if (auto c = change(QStringLiteral("macro"), a, b, linesOf(x), linesOf(y))) {
                    d.changes.push_back(std::move(*c));
                }
            }
        },
        out);
    matchDifferences(
        schema::kObjectMacros, source.dataMacros, target.dataMacros,
        [](const SchemaDataMacro& m) { return m.table + QChar(0x1F) + m.name; },
        [](const SchemaDataMacro& x, const SchemaDataMacro& y, ObjectDifference& d) {
            d.targetTable = y.table;
            if (!x.failure.isEmpty() || !y.failure.isEmpty()) {
                d.changes.push_back({QStringLiteral("failed"), x.failure, y.failure, {}});
            } else if (auto c = change(QStringLiteral("macro"), x.xml, y.xml, linesOfXml(x.xml),
                                       linesOfXml(y.xml))) {
                d.changes.push_back(std::move(*c));
            }
        },
        out,
        [](const SchemaDataMacro* x, const SchemaDataMacro* y, ObjectDifference& d) {
            d.table = x ? x->table : y->table;
        });
}

}  // namespace compare
