#include "compare/core/ModuleComparer.h"

#include "compare/core/ObjectPairing.h"
#include "compare/core/SqlLineDiff.h"
#include "compare/core/VbaCodeKey.h"

namespace compare {

using schema::SchemaModule;

std::optional<ObjectChange> ModuleComparer::codeChange(const QString& source, const QString& target,
                                                       CodeCase codeCase, int& recasedLines) {
    if (source == target) return std::nullopt;
    const QStringList a = SqlLineDiff::linesOf(source);
    const QStringList b = SqlLineDiff::linesOf(target);
    const std::vector<SqlLineDiff::Line> lines =
        codeCase == CodeCase::Exact
            ? SqlLineDiff::diff(a, b, a, b)
            : SqlLineDiff::diff(a, b, VbaCodeKey::keys(a), VbaCodeKey::keys(b));
    bool changed = false;
    int recased = 0;
    for (const SqlLineDiff::Line& l : lines) {
        if (l.op != SqlLineDiff::Op::Same) changed = true;
        if (l.recased) ++recased;
    }
    recasedLines += recased;
    if (!changed) return std::nullopt;
    return ObjectChange{QStringLiteral("code"), source, target, SqlLineDiff::unified(lines)};
}

void ModuleComparer::compare(const schema::SchemaObjects& source,
                             const schema::SchemaObjects& target, CodeCase codeCase,
                             std::vector<ObjectDifference>& out, int& recasedLines) {
    matchDifferences(
        schema::kObjectModules, source.modules, target.modules,
        [](const SchemaModule& m) -> const QString& { return m.name; },
        [&](const SchemaModule& x, const SchemaModule& y, ObjectDifference& d) {
            if (!x.failure.isEmpty() || !y.failure.isEmpty()) {
                // Whatever the other side holds, this module cannot be told
                // equal.
                d.changes.push_back({QStringLiteral("failed"), x.failure, y.failure, {}});
            } else if (x.hasSource && y.hasSource) {
                d.compareText(QStringLiteral("kind"), x.kind, y.kind);
                if (auto code = codeChange(x.code, y.code, codeCase, recasedLines)) {
                    d.changes.push_back(std::move(*code));
                }
            }
        },
        out,
        [](const SchemaModule* x, const SchemaModule* y, ObjectDifference& d) {
            d.objectKind = x ? x->kind : y->kind;
        });
}

}  // namespace compare
