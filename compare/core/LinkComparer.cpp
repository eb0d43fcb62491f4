#include "compare/core/LinkComparer.h"

#include "compare/core/ObjectPairing.h"

namespace compare {

using schema::SchemaLink;

void LinkComparer::compare(const schema::SchemaObjects& source, const schema::SchemaObjects& target,
                           std::vector<ObjectDifference>& out) {
    matchDifferences(
        schema::kObjectLinks, source.links, target.links,
        [](const SchemaLink& l) -> const QString& { return l.name; },
        [](const SchemaLink& x, const SchemaLink& y, ObjectDifference& d) {
            d.compareText(QStringLiteral("kind"), x.kind(), y.kind());
            d.compareText(QStringLiteral("database"), x.database, y.database);
            d.compareText(QStringLiteral("sourceTable"), x.sourceTable, y.sourceTable);
            d.compareText(QStringLiteral("connect"), x.connect, y.connect);
            ObjectDifference::comparePassword(d, x.passwordFingerprint, y.passwordFingerprint);
        },
        out);
}

}  // namespace compare
