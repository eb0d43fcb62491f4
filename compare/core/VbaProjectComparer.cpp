#include "compare/core/VbaProjectComparer.h"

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
    if (!y) {
        d.presence = ObjectDifference::Presence::OnlyInSource;
    } else if (!x) {
        d.presence = ObjectDifference::Presence::OnlyInTarget;
    } else {
        d.targetName = y->name.isEmpty() ? fallbackName() : y->name;
        const Qt::CaseSensitivity identifiers =
            codeCase == CodeCase::Exact ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const auto identifier = [&](const QString& what, const QString& a, const QString& b) {
            if (a.compare(b, identifiers) != 0) d.changes.push_back({what, a, b, {}});
        };
        identifier(QStringLiteral("name"), x->name, y->name);
        d.compareText(QStringLiteral("description"), x->description, y->description);
        d.compareText(QStringLiteral("helpFile"), x->helpFile, y->helpFile);
        d.compareText(QStringLiteral("helpContext"), QString::number(x->helpContext),
                      QString::number(y->helpContext));
        identifier(QStringLiteral("constants"), x->constants, y->constants);
        const auto sourceText = [](const SchemaVbaProject& p) {
            return p.hasSource ? QStringLiteral("kept") : QStringLiteral("compiled, no source");
        };
        d.compareText(QStringLiteral("source"), sourceText(*x), sourceText(*y));
        if (d.changes.empty()) return;
    }
    out.push_back(std::move(d));
}

}  // namespace compare
