#include "compare/core/QueryComparer.h"

#include "compare/core/ObjectPairing.h"

namespace compare {

using schema::SchemaQuery;

void QueryComparer::compare(const schema::SchemaObjects& source,
                            const schema::SchemaObjects& target,
                            std::vector<ObjectDifference>& out) {
    const auto typeText = [](const SchemaQuery& q) {
        const QString name = SchemaQuery::typeName(q.type);
        return name.isEmpty() ? QString::number(q.type) : name;
    };
    matchDifferences(
        schema::kObjectQueries, source.queries, target.queries,
        [](const SchemaQuery& q) -> const QString& { return q.name; },
        [&](const SchemaQuery& x, const SchemaQuery& y, ObjectDifference& d) {
            d.compareText(QStringLiteral("type"), typeText(x), typeText(y));
            if (d.failed) {
                // Nothing more can be told of it: it shows as failed.
                const auto failure = [](const SchemaQuery& q) {
                    return q.failure.isEmpty() ? QStringLiteral("read") : q.failure;
                };
                d.changes.push_back({QStringLiteral("error"), failure(x), failure(y)});
            } else {
                d.compareText(QStringLiteral("connect"), x.connect, y.connect);
                ObjectDifference::comparePassword(d, x.passwordFingerprint, y.passwordFingerprint);
                d.compareText(QStringLiteral("SQL"), x.sql, y.sql);
            }
        },
        out,
        [](const SchemaQuery* x, const SchemaQuery* y, ObjectDifference& d) {
            d.failed = (x && !x->failure.isEmpty()) || (y && !y->failure.isEmpty());
            d.sourceSelect = x && x->type == SchemaQuery::kSelect;
            d.targetSelect = y && y->type == SchemaQuery::kSelect;
        });
}

}  // namespace compare
