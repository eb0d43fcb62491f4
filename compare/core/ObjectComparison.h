#pragma once

#include <vector>

#include "compare/core/ObjectDifference.h"
#include "schema/SchemaSource.h"

namespace compare {

// The deeper objects of two databases compared: each kind asked for is
// walked by name, without regard to letter case, by its own comparer. A
// kind that either side cannot tell (a snapshot of format 1) is unknown
// and not compared; a kind whose reading failed on either side fails the
// comparison with the engine's text.
struct ObjectComparison {
    schema::ObjectKinds compared = 0;       // the kinds asked for
    schema::ObjectKinds unknownSource = 0;  // asked for, but the source cannot tell
    schema::ObjectKinds unknownTarget = 0;
    // In kind order (indexes, relationships, links, queries); within a
    // kind, the source's objects in its order, then those only the target
    // has, in the target's.
    std::vector<ObjectDifference> differences;

    // Reads the kinds of both sides and compares them.
    static ObjectComparison run(schema::ObjectKinds kinds, schema::SchemaSource& source,
                                schema::SchemaSource& target);
    // The same, for objects already read.
    static ObjectComparison compare(schema::ObjectKinds kinds, const schema::SchemaObjects& source,
                                    const schema::SchemaObjects& target);

    // The kinds both sides could tell.
    schema::ObjectKinds known() const { return compared & ~(unknownSource | unknownTarget); }
    int count(schema::ObjectKind kind) const;
};

}  // namespace compare
