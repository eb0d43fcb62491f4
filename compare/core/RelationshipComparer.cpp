#include "compare/core/RelationshipComparer.h"

#include <QStringList>

#include "compare/core/ObjectPairing.h"

namespace compare {

using schema::SchemaRelationship;

QString RelationshipComparer::fieldsText(const SchemaRelationship& relationship) {
    QStringList parts;
    for (const auto& f : relationship.fields)
        parts << f.name + QStringLiteral(" = ") + f.foreignName;
    return parts.join(QStringLiteral(", "));
}

void RelationshipComparer::compare(const schema::SchemaObjects& source,
                                   const schema::SchemaObjects& target,
                                   std::vector<ObjectDifference>& out) {
    matchDifferences(
        schema::kObjectRelationships, source.relationships, target.relationships,
        [](const SchemaRelationship& r) -> const QString& { return r.name; },
        [](const SchemaRelationship& x, const SchemaRelationship& y, ObjectDifference& d) {
            d.compareText(QStringLiteral("table"), x.table, y.table);
            d.compareText(QStringLiteral("foreignTable"), x.foreignTable, y.foreignTable);
            d.compareText(QStringLiteral("fields"), fieldsText(x), fieldsText(y));
            d.compareFlag(QStringLiteral("enforced"), x.enforced(), y.enforced());
            d.compareFlag(QStringLiteral("cascadeUpdates"), x.cascadeUpdates(), y.cascadeUpdates());
            d.compareFlag(QStringLiteral("cascadeDeletes"), x.cascadeDeletes(), y.cascadeDeletes());
            d.compareFlag(QStringLiteral("cascadeNull"), x.cascadeNull(), y.cascadeNull());
            d.compareFlag(QStringLiteral("oneToOne"), x.oneToOne(), y.oneToOne());
            d.compareText(QStringLiteral("join"), x.join(), y.join());
        },
        out);
}

}  // namespace compare
