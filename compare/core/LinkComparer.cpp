#include "compare/core/LinkComparer.h"

#include "compare/core/NameMatch.h"

namespace compare {

using schema::SchemaLink;

void LinkComparer::compare(const schema::SchemaObjects& source, const schema::SchemaObjects& target,
                           std::vector<ObjectDifference>& out) {
    matchByName(
        source.links, target.links, [](const SchemaLink& l) -> const QString& { return l.name; },
        [&](const SchemaLink* x, const SchemaLink* y) {
            ObjectDifference d;
            d.kind = schema::kObjectLinks;
            d.name = x ? x->name : y->name;
            if (!y) {
                d.presence = ObjectDifference::Presence::OnlyInSource;
            } else if (!x) {
                d.presence = ObjectDifference::Presence::OnlyInTarget;
            } else {
                d.targetName = y->name;
                d.compareText(QStringLiteral("kind"), x->kind(), y->kind());
                d.compareText(QStringLiteral("database"), x->database, y->database);
                d.compareText(QStringLiteral("sourceTable"), x->sourceTable, y->sourceTable);
                d.compareText(QStringLiteral("connect"), x->connect, y->connect);
                ObjectDifference::comparePassword(d, x->passwordFingerprint,
                                                  y->passwordFingerprint);
                if (d.changes.empty()) return;
            }
            out.push_back(std::move(d));
        });
}

}  // namespace compare
