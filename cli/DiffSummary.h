#pragma once

#include <QString>
#include <array>

#include "compare/core/ObjectComparison.h"
#include "compare/core/TreeStore.h"

namespace cli {

// What the two difference trees hold, counted: the tables and fields only
// one side has, and the fields whose compared properties differ (each shows
// in both trees; it is counted once, from the source's tree).
struct DiffSummary {
    int tablesOnlyInSource = 0;
    int tablesOnlyInTarget = 0;
    int fieldsOnlyInSource = 0;
    int fieldsOnlyInTarget = 0;
    int changedFields = 0;
    // The deeper objects that differ (one side lacks them or they differ),
    // of the kinds both sides could tell; none compared with --objects tables.
    schema::ObjectKinds objectKinds = 0;
    // As compare::kObjectKindOrder: indexes, relationships, links, queries,
    // modules, references, macros, forms, reports.
    std::array<int, 9> objects{};
    bool projectDiffers = false;  // the VBA project's settings
    // Modules compared with letter case not counting: the code lines that
    // differed only in case and were passed over.
    bool recasedCounted = false;
    int recasedLines = 0;
    // The queries whose SQL could not be read on either side (each also
    // counts as differing).
    int failedQueries = 0;

    // Adds the counts of the deeper objects compared.
    void countObjects(const compare::ObjectComparison& c);

    // Counts the nodes of the source's difference tree (what the target
    // lacks or holds differently) and the target's.
    static DiffSummary count(const compare::TreeStore& sourceDifferences,
                             const compare::TreeStore& targetDifferences);

    bool different() const {
        int n = tablesOnlyInSource + tablesOnlyInTarget + fieldsOnlyInSource + fieldsOnlyInTarget +
                changedFields + (projectDiffers ? 1 : 0);
        for (const int count : objects) n += count;
        return n > 0;
    }

    // "Summary: 1 table only in source, 0 only in target; 2 fields only in
    // source, 1 only in target; 3 changed fields.", followed, when deeper
    // objects were compared, by " Other objects differing: 1 index,
    // 0 relationships, 0 links, 2 queries, 1 module, 0 references." (and
    // "; the VBA project's settings differ" when they do), " 1 query could
    // not be read." when one failed, and, when re-cased code lines were
    // passed over, " Passed over 3 code lines that differ only in letter
    // case."
    QString line() const;
};

}  // namespace cli
