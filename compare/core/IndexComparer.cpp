#include "compare/core/IndexComparer.h"

#include <QStringList>

#include "compare/core/NameMatch.h"

namespace compare {

using schema::SchemaIndex;
using schema::SchemaTableIndexes;

QString IndexComparer::fieldsText(const SchemaIndex& index) {
    QStringList parts;
    for (const auto& f : index.fields) {
        parts << (f.descending ? f.name + QStringLiteral(" DESC") : f.name);
    }
    return parts.join(QStringLiteral(", "));
}

void IndexComparer::compare(const schema::SchemaObjects& source,
                            const schema::SchemaObjects& target,
                            std::vector<ObjectDifference>& out) {
    const auto tableName = [](const SchemaTableIndexes& t) -> const QString& { return t.table; };
    const auto indexName = [](const SchemaIndex& x) -> const QString& { return x.name; };
    matchByName(
        source.indexes, target.indexes, tableName,
        [&](const SchemaTableIndexes* a, const SchemaTableIndexes* b) {
            if (!a || !b) return;  // a table one side lacks
            matchByName(
                a->indexes, b->indexes, indexName, [&](const SchemaIndex* x, const SchemaIndex* y) {
                    ObjectDifference d;
                    d.kind = schema::kObjectIndexes;
                    d.table = a->table;
                    d.name = x ? x->name : y->name;
                    if (!y) {
                        d.presence = ObjectDifference::Presence::OnlyInSource;
                        d.primary = x->primary;
                    } else if (!x) {
                        d.table = b->table;
                        d.presence = ObjectDifference::Presence::OnlyInTarget;
                        d.primary = y->primary;
                    } else {
                        d.targetTable = b->table;
                        d.targetName = y->name;
                        d.compareText(QStringLiteral("fields"), fieldsText(*x), fieldsText(*y));
                        d.compareFlag(QStringLiteral("primary"), x->primary, y->primary);
                        d.compareFlag(QStringLiteral("unique"), x->unique, y->unique);
                        d.compareFlag(QStringLiteral("ignoreNulls"), x->ignoreNulls,
                                      y->ignoreNulls);
                        d.compareFlag(QStringLiteral("required"), x->required, y->required);
                        d.compareFlag(QStringLiteral("foreign"), x->foreign, y->foreign);
                        if (d.changes.empty()) return;
                    }
                    out.push_back(std::move(d));
                });
        });
}

}  // namespace compare
