#include "compare/core/ReferenceComparer.h"

#include "compare/core/ObjectPairing.h"

namespace compare {

using schema::SchemaReference;

void ReferenceComparer::compare(const schema::SchemaObjects& source,
                                const schema::SchemaObjects& target,
                                std::vector<ObjectDifference>& out) {
    matchDifferences(
        schema::kObjectReferences, source.references, target.references,
        [](const SchemaReference& r) -> const QString& { return r.name; },
        [](const SchemaReference& x, const SchemaReference& y, ObjectDifference& d) {
            d.compareText(QStringLiteral("kind"), x.kind, y.kind);
            if (x.guid.compare(y.guid, Qt::CaseInsensitive) != 0) {
                d.changes.push_back({QStringLiteral("guid"), x.guid, y.guid, {}});
            }
            d.compareText(QStringLiteral("version"), x.version, y.version);
            if (x.pathCompared() && y.pathCompared() &&
                x.path.compare(y.path, Qt::CaseInsensitive) != 0) {
                d.changes.push_back({QStringLiteral("path"), x.path, y.path, {}});
            }
        },
        out,
        [](const SchemaReference* x, const SchemaReference* y, ObjectDifference& d) {
            d.objectKind = x ? x->kind : y->kind;
        });
}

}  // namespace compare
