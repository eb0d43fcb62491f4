#include "compare/core/VbaProjectComparer.h"

#include "compare/core/ObjectPairing.h"

namespace compare {

using schema::SchemaVbaProject;

QString VbaProjectComparer::fallbackName() {
    return QStringLiteral("VBA project");
}

void VbaProjectComparer::compare(const schema::SchemaObjects& source,
                                 const schema::SchemaObjects& target, schema::ObjectKind kind,
                                 CodeCase codeCase, std::vector<ObjectDifference>& out) {
    const std::optional<SchemaVbaProject>& x = source.vbaProject;
    const std::optional<SchemaVbaProject>& y = target.vbaProject;
    if (!x && !y) return;
    ObjectDifference d;
    d.kind = kind;
    d.project = true;
    d.name = x ? x->name : y->name;
    if (d.name.isEmpty()) d.name = fallbackName();
    addDifference(
        std::move(d), x ? &*x : nullptr, y ? &*y : nullptr,
        [&](const SchemaVbaProject& a, const SchemaVbaProject& b, ObjectDifference& e) {
            e.targetName = b.name.isEmpty() ? fallbackName() : b.name;
            const Qt::CaseSensitivity identifiers =
                codeCase == CodeCase::Exact ? Qt::CaseSensitive : Qt::CaseInsensitive;
            const auto identifier = [&](const QString& what, const QString& u, const QString& v) {
                if (u.compare(v, identifiers) != 0) e.changes.push_back({what, u, v, {}});
            };
            identifier(QStringLiteral("name"), a.name, b.name);
            e.compareText(QStringLiteral("description"), a.description, b.description);
            e.compareText(QStringLiteral("helpFile"), a.helpFile, b.helpFile);
            e.compareText(QStringLiteral("helpContext"), QString::number(a.helpContext),
                          QString::number(b.helpContext));
            identifier(QStringLiteral("constants"), a.constants, b.constants);
            const auto sourceText = [](const SchemaVbaProject& p) {
                return p.hasSource ? QStringLiteral("kept") : QStringLiteral("compiled, no source");
            };
            e.compareText(QStringLiteral("source"), sourceText(a), sourceText(b));
        },
        out);
}

}  // namespace compare
