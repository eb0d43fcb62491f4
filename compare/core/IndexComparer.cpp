#include "compare/core/IndexComparer.h"

#include <QStringList>

#include "compare/core/NameMatch.h"
#include "compare/core/ObjectPairing.h"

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
    matchByName(source.indexes, target.indexes, tableName,
                [&](const SchemaTableIndexes* a, const SchemaTableIndexes* b) {
                    if (!a || !b) return;  // a table one side lacks
                    matchDifferences(
                        schema::kObjectIndexes, a->indexes, b->indexes, indexName,
                        [&](const SchemaIndex& x, const SchemaIndex& y, ObjectDifference& d) {
                            d.targetTable = b->table;
                            d.compareText(QStringLiteral("fields"), fieldsText(x), fieldsText(y));
                            d.compareFlag(QStringLiteral("primary"), x.primary, y.primary);
                            d.compareFlag(QStringLiteral("unique"), x.unique, y.unique);
                            d.compareFlag(QStringLiteral("ignoreNulls"), x.ignoreNulls,
                                          y.ignoreNulls);
                            d.compareFlag(QStringLiteral("required"), x.required, y.required);
                            d.compareFlag(QStringLiteral("foreign"), x.foreign, y.foreign);
                        },
                        out,
                        [&](const SchemaIndex* x, const SchemaIndex* y, ObjectDifference& d) {
                            d.table = x ? a->table : b->table;
                            // One side only: whether it is its table's primary key.
                            if (!x || !y) d.primary = (x ? x : y)->primary;
                        });
                });
}

}  // namespace compare
