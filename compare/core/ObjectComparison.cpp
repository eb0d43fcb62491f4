#include "compare/core/ObjectComparison.h"

#include <algorithm>

#include "compare/core/IndexComparer.h"
#include "compare/core/LinkComparer.h"
#include "compare/core/ModuleComparer.h"
#include "compare/core/QueryComparer.h"
#include "compare/core/ReferenceComparer.h"
#include "compare/core/RelationshipComparer.h"
#include "compare/core/VbaProjectComparer.h"
#include "platform/automation/AutomationError.h"

namespace compare {

using schema::ObjectKind;

namespace {

using Comparer = void (*)(const schema::SchemaObjects&, const schema::SchemaObjects&,
                          std::vector<ObjectDifference>&);

const std::pair<ObjectKind, Comparer> kComparers[] = {
    {schema::kObjectIndexes, &IndexComparer::compare},
    {schema::kObjectRelationships, &RelationshipComparer::compare},
    {schema::kObjectLinks, &LinkComparer::compare},
    {schema::kObjectQueries, &QueryComparer::compare},
};
// The VBA project's kinds (modules, references) follow, compared by
// compareVbaProject.

}  // namespace

ObjectComparison ObjectComparison::run(schema::ObjectKinds kinds, schema::SchemaSource& source,
                                       schema::SchemaSource& target, CodeCase codeCase) {
    schema::SchemaObjects a;
    schema::SchemaObjects b;
    if (kinds != 0) {
        source.GetObjects(kinds, a);
        target.GetObjects(kinds, b);
    }
    return compare(kinds, a, b, codeCase);
}

ObjectComparison ObjectComparison::compare(schema::ObjectKinds kinds,
                                           const schema::SchemaObjects& source,
                                           const schema::SchemaObjects& target, CodeCase codeCase) {
    ObjectComparison c;
    c.compared = kinds;
    c.codeCase = codeCase;
    for (const auto& [kind, comparer] : kComparers) {
        if ((kinds & kind) == 0) continue;
        if (!source.known(kind)) c.unknownSource |= kind;
        if (!target.known(kind)) c.unknownTarget |= kind;
        if (!source.known(kind) || !target.known(kind)) continue;
        for (const auto* side : {&source, &target}) {
            if (const auto failure = side->failure(kind))
                throw automation::AutomationError(*failure);
        }
        comparer(source, target, c.differences);
    }
    c.compareVbaProject(source, target);
    return c;
}

void ObjectComparison::compareVbaProject(const schema::SchemaObjects& source,
                                         const schema::SchemaObjects& target) {
    // The kinds of the project that both sides could tell; a failed one
    // shows as a failed project of that kind, and the project's settings
    // come with the first that did not fail.
    std::vector<ObjectDifference> failed;
    std::optional<ObjectKind> settingsKind;
    schema::ObjectKinds compareKinds = 0;
    for (const ObjectKind kind : {schema::kObjectModules, schema::kObjectReferences}) {
        if ((compared & kind) == 0) continue;
        if (!source.known(kind)) unknownSource |= kind;
        if (!target.known(kind)) unknownTarget |= kind;
        if (!source.known(kind) || !target.known(kind)) continue;
        const auto sourceFailure = source.failure(kind);
        const auto targetFailure = target.failure(kind);
        if (sourceFailure || targetFailure) {
            ObjectDifference& d = failed.emplace_back();
            d.kind = kind;
            d.project = true;
            const auto& project = source.vbaProject ? source.vbaProject : target.vbaProject;
            d.name = project && !project->name.isEmpty() ? project->name
                                                         : VbaProjectComparer::fallbackName();
            d.targetName = d.name;
            d.changes.push_back({QStringLiteral("failed"),
                                 sourceFailure.value_or(QString()),
                                 targetFailure.value_or(QString()),
                                 {}});
            continue;
        }
        if (!settingsKind) settingsKind = kind;
        compareKinds |= kind;
    }
    if (settingsKind) {
        VbaProjectComparer::compare(source, target, *settingsKind, codeCase, differences);
    }
    for (ObjectDifference& d : failed) differences.push_back(std::move(d));
    if (compareKinds & schema::kObjectModules) {
        ModuleComparer::compare(source, target, codeCase, differences, recasedLines);
    }
    if (compareKinds & schema::kObjectReferences) {
        ReferenceComparer::compare(source, target, differences);
    }
}

int ObjectComparison::count(ObjectKind kind) const {
    return static_cast<int>(
        std::count_if(differences.begin(), differences.end(),
                      [kind](const ObjectDifference& d) { return d.kind == kind && !d.project; }));
}

bool ObjectComparison::projectDiffers() const {
    return std::any_of(differences.begin(), differences.end(),
                       [](const ObjectDifference& d) { return d.project; });
}

}  // namespace compare
