#include "compare/core/ObjectComparison.h"

#include <algorithm>

#include "compare/core/IndexComparer.h"
#include "compare/core/LinkComparer.h"
#include "compare/core/QueryComparer.h"
#include "compare/core/RelationshipComparer.h"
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

}  // namespace

ObjectComparison ObjectComparison::run(schema::ObjectKinds kinds, schema::SchemaSource& source,
                                       schema::SchemaSource& target) {
    schema::SchemaObjects a;
    schema::SchemaObjects b;
    if (kinds != 0) {
        source.GetObjects(kinds, a);
        target.GetObjects(kinds, b);
    }
    return compare(kinds, a, b);
}

ObjectComparison ObjectComparison::compare(schema::ObjectKinds kinds,
                                           const schema::SchemaObjects& source,
                                           const schema::SchemaObjects& target) {
    ObjectComparison c;
    c.compared = kinds;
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
    return c;
}

int ObjectComparison::count(ObjectKind kind) const {
    return static_cast<int>(
        std::count_if(differences.begin(), differences.end(),
                      [kind](const ObjectDifference& d) { return d.kind == kind; }));
}

}  // namespace compare
