#include "compare/core/ReferenceComparer.h"

#include "compare/core/NameMatch.h"

namespace compare {

using schema::SchemaReference;

void ReferenceComparer::compare(const schema::SchemaObjects& source,
                                const schema::SchemaObjects& target,
                                std::vector<ObjectDifference>& out) {
    matchByName(
        source.references, target.references,
        [](const SchemaReference& r) -> const QString& { return r.name; },
        [&](const SchemaReference* x, const SchemaReference* y) {
            ObjectDifference d;
            d.kind = schema::kObjectReferences;
            d.name = x ? x->name : y->name;
            d.objectKind = x ? x->kind : y->kind;
            if (!y) {
                d.presence = ObjectDifference::Presence::OnlyInSource;
            } else if (!x) {
                d.presence = ObjectDifference::Presence::OnlyInTarget;
            } else {
                d.targetName = y->name;
                d.compareText(QStringLiteral("kind"), x->kind, y->kind);
                if (x->guid.compare(y->guid, Qt::CaseInsensitive) != 0) {
                    d.changes.push_back({QStringLiteral("guid"), x->guid, y->guid, {}});
                }
                d.compareText(QStringLiteral("version"), x->version, y->version);
                if (x->pathCompared() && y->pathCompared() &&
                    x->path.compare(y->path, Qt::CaseInsensitive) != 0) {
                    d.changes.push_back({QStringLiteral("path"), x->path, y->path, {}});
                }
                if (d.changes.empty()) return;
            }
            out.push_back(std::move(d));
        });
}

}  // namespace compare
