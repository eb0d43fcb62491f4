#pragma once

#include <vector>

#include "compare/core/CodeCase.h"
#include "compare/core/ObjectDifference.h"
#include "schema/SchemaObjects.h"

namespace compare {

// The VBA project's modules, matched by name without regard to letter
// case: one differs when its kind or its code differs, the code change
// keeping both texts whole and their unified line diff. Unless case is
// exact, lines that differ only in letter case outside strings and
// comments count as equal and are counted in `recasedLines`. A module of
// a compiled file (no source) is compared by name only; one that could
// not be read shows as failed, with the damage's text.
class ModuleComparer {
public:
    static void compare(const schema::SchemaObjects& source, const schema::SchemaObjects& target,
                        CodeCase codeCase, std::vector<ObjectDifference>& out, int& recasedLines);

    // The code change of two texts ("code", both texts, the line diff);
    // none when they are equal, case counting as `codeCase` says. Adds the
    // re-cased lines passed over to `recasedLines`.
    static std::optional<ObjectChange> codeChange(const QString& source, const QString& target,
                                                  CodeCase codeCase, int& recasedLines);
};

}  // namespace compare
