#pragma once

#include <utility>
#include <vector>

#include "compare/core/NameMatch.h"
#include "compare/core/ObjectDifference.h"
#include "schema/ObjectKinds.h"

namespace compare {

// Ends the difference `d` of one object (its kind and name already told)
// that `x` is in the source and `y` in the target (either null where that
// side lacks it): only in the source, only in the target, or, with both,
// `fill(*x, *y, d)` adds the changes. Kept in `out` unless both sides hold
// it alike (no change).
template <typename T, typename Fill>
void addDifference(ObjectDifference d, const T* x, const T* y, Fill&& fill,
                   std::vector<ObjectDifference>& out) {
    if (!y) {
        d.presence = ObjectDifference::Presence::OnlyInSource;
    } else if (!x) {
        d.presence = ObjectDifference::Presence::OnlyInTarget;
    } else {
        fill(*x, *y, d);
        if (d.changes.empty()) return;
    }
    out.push_back(std::move(d));
}

// What a kind of object tells beyond its name: nothing.
struct NoObjectDetails {
    template <typename T>
    void operator()(const T*, const T*, ObjectDifference&) const {}
};

// The differences between two lists of objects of one `kind`, paired by
// `key` as matchByName pairs them, in its order: each named as the side
// that has it spells its `name` (the source's when both do, the target's
// spelling then in targetName). `details(x, y, d)` tells what else the
// objects show whichever sides have them (a module's kind, an index's
// table), before `fill(x, y, d)` compares the ones both sides have.
template <typename T, typename Key, typename Fill, typename Details = NoObjectDetails>
void matchDifferences(schema::ObjectKind kind, const std::vector<T>& source,
                      const std::vector<T>& target, Key key, Fill fill,
                      std::vector<ObjectDifference>& out, Details details = {}) {
    matchByName(source, target, key, [&](const T* x, const T* y) {
        ObjectDifference d;
        d.kind = kind;
        d.name = x ? x->name : y->name;
        details(x, y, d);
        addDifference(
            std::move(d), x, y,
            [&](const T& a, const T& b, ObjectDifference& e) {
                e.targetName = b.name;
                fill(a, b, e);
            },
            out);
    });
}

}  // namespace compare
