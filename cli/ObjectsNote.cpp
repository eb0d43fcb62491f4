#include "cli/ObjectsNote.h"

#include "compare/core/ObjectDifference.h"

namespace cli {

QString objectKindsText(schema::ObjectKinds kinds) {
    QStringList names;
    for (const schema::ObjectKind kind :
         {schema::kObjectIndexes, schema::kObjectRelationships, schema::kObjectLinks,
          schema::kObjectQueries, schema::kObjectForms, schema::kObjectReports}) {
        if (kinds & kind) names << compare::ObjectDifference::kindsName(kind);
    }
    if (names.size() < 2) return names.join(QString());
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QStringList unknownObjectsNotes(const compare::ObjectComparison& c, const QString& sourceName,
                                const QString& targetName) {
    QStringList notes;
    const std::pair<schema::ObjectKinds, const QString*> sides[] = {{c.unknownSource, &sourceName},
                                                                    {c.unknownTarget, &targetName}};
    for (const auto& [kinds, name] : sides) {
        if (kinds == 0) continue;
        notes << QStringLiteral(
                     "The %1 of %2 are unknown (a snapshot of format 1 keeps none); they are "
                     "not compared.")
                     .arg(objectKindsText(kinds), *name);
    }
    return notes;
}

QStringList unnamedPropertiesNotes(const compare::ObjectComparison& c) {
    if (c.unnamedProperties == 0) return {};
    return {
        QStringLiteral("%1 of the form and report properties that differ %2 not yet named; "
                       "%3 shown by %4 number.")
            .arg(c.unnamedProperties)
            .arg(c.unnamedProperties == 1 ? QStringLiteral("is") : QStringLiteral("are"))
            .arg(c.unnamedProperties == 1 ? QStringLiteral("it is") : QStringLiteral("they are"))
            .arg(c.unnamedProperties == 1 ? QStringLiteral("its") : QStringLiteral("their"))};
}

}  // namespace cli
