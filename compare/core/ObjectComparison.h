#pragma once

#include <vector>

#include "compare/core/CodeCase.h"
#include "compare/core/FormNoise.h"
#include "compare/core/ObjectDifference.h"
#include "schema/SchemaSource.h"

namespace compare {

// The deeper objects of two databases compared: each kind asked for is
// walked by name, without regard to letter case, by its own comparer. A
// kind that either side cannot tell (a snapshot of format 1) is unknown
// and not compared; a kind whose reading failed on either side fails the
// comparison with the engine's text, but for the VBA project's kinds
// (modules, references), which show as a failed project instead so that
// the rest still compares.
struct ObjectComparison {
    schema::ObjectKinds compared = 0;       // the kinds asked for
    schema::ObjectKinds unknownSource = 0;  // asked for, but the source cannot tell
    schema::ObjectKinds unknownTarget = 0;
    // In kind order (indexes, relationships, links, queries, then the VBA
    // project's settings, its modules and its references, then forms and
    // reports); within a kind,
    // the source's objects in its order, then those only the target has,
    // in the target's.
    std::vector<ObjectDifference> differences;
    // How letter case counted in VBA code, and the code lines that differed
    // only in letter case outside strings and comments and were passed over
    // as equal (none when case is exact).
    CodeCase codeCase = CodeCase::Ignore;
    int recasedLines = 0;
    // Whether the forms' and reports' noise properties were compared.
    FormNoise formNoise = FormNoise::Hide;
    // Of the changed form and report properties, those whose id is not yet
    // named (shown by number).
    int unnamedProperties = 0;

    // Reads the kinds of both sides and compares them.
    static ObjectComparison run(schema::ObjectKinds kinds, schema::SchemaSource& source,
                                schema::SchemaSource& target, CodeCase codeCase = CodeCase::Ignore,
                                FormNoise formNoise = FormNoise::Hide);
    // The same, for objects already read.
    static ObjectComparison compare(schema::ObjectKinds kinds, const schema::SchemaObjects& source,
                                    const schema::SchemaObjects& target,
                                    CodeCase codeCase = CodeCase::Ignore,
                                    FormNoise formNoise = FormNoise::Hide);

    // The kinds both sides could tell.
    schema::ObjectKinds known() const { return compared & ~(unknownSource | unknownTarget); }
    // The objects of that kind that differ, the project's settings not
    // counted.
    int count(schema::ObjectKind kind) const;
    // True when the VBA project's settings differ (or only one side has a
    // project, or it failed).
    bool projectDiffers() const;

private:
    void compareVbaProject(const schema::SchemaObjects& source,
                           const schema::SchemaObjects& target);
    // Forms and reports; a kind whose reading failed shows as one failed
    // difference. Their hidden record-source and row-source queries move
    // from the queries to the form or report they belong to.
    void compareForms(const schema::SchemaObjects& source, const schema::SchemaObjects& target);
    void moveHiddenQueries(const schema::SchemaObjects& source,
                           const schema::SchemaObjects& target);
};

}  // namespace compare
