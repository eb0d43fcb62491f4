#include "cli/ObjectsNote.h"

#include "compare/core/ObjectDifference.h"
#include "compare/core/ObjectKindOrder.h"
#include "schema/SchemaSnapshot.h"

namespace cli {

QString objectKindsText(schema::ObjectKinds kinds) {
    QStringList names;
    for (const schema::ObjectKind kind : compare::kObjectKindOrder) {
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
        // The application's kinds (the VBA project's, the macros, the forms
        // and reports) came with format 3; a database whose reader cannot
        // tell a kind leaves it unknown too.
        constexpr schema::ObjectKinds kLater =
            schema::kObjectMacros | schema::kObjectForms | schema::kObjectReports;
        const bool project =
            (kinds & ~(schema::kObjectModules | schema::kObjectReferences | kLater)) == 0;
        // A snapshot of format 3 written before macros, forms and reports
        // were kept has all but them.
        const QString why = !schema::SchemaSnapshot::looksLikeSnapshot(*name)
                                ? QStringLiteral("its reader cannot tell them")
                            : (kinds & ~kLater) == 0 ? QStringLiteral("the snapshot keeps none")
                            : project ? QStringLiteral("a snapshot of format 1 or 2 keeps none")
                                      : QStringLiteral("a snapshot of format 1 keeps none");
        notes << QStringLiteral("The %1 of %2 are unknown (%3); they are not compared.")
                     .arg(objectKindsText(kinds), *name, why);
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
