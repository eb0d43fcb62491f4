#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "cli/DiffSummary.h"
#include "compare/core/ObjectComparison.h"
#include "compare/core/TreeStore.h"

namespace cli {

// The tree headings, as the window shows them above its trees.
inline const QString kSourceHeading = QStringLiteral("Source Database:");
inline const QString kTargetHeading = QStringLiteral("Target Database:");
inline const QString kSourceDiffHeading =
    QStringLiteral("Objects Missed or Diffrent in Target Database:");
inline const QString kTargetDiffHeading =
    QStringLiteral("Objects Missed or Diffrent in Source Database:");

// Everything a report for people shows of one comparison.
struct DiffReport {
    QString sourceName;  // as given on the command line
    QString targetName;
    QDateTime made;  // UTC
    const compare::TreeStore& sourceStructure;
    const compare::TreeStore& targetStructure;
    const compare::TreeStore& sourceDifferences;
    const compare::TreeStore& targetDifferences;
    bool allTrees = false;  // the structure trees too
    DiffSummary summary;
    // The deeper objects compared; null with --objects tables.
    const compare::ObjectComparison* objects = nullptr;
    QStringList notes;  // which deeper objects are unknown
};

}  // namespace cli
