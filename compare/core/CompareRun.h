#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "compare/core/FieldPropertyCatalogue.h"
#include "compare/core/MessagePump.h"
#include "compare/core/ObjectComparison.h"
#include "compare/core/TreeStore.h"
#include "schema/SchemaSource.h"

namespace compare {

// The four trees one comparison fills.
struct CompareTrees {
    TreeStore& sourceStructure;    // tvDb1
    TreeStore& targetStructure;    // tvDb2
    TreeStore& sourceDifferences;  // tvDb1Diff: what the target lacks or holds differently
    TreeStore& targetDifferences;  // tvDb2Diff: what the source lacks or holds differently
};

// The steps of one run, in order, as progress reports name them.
enum class CompareStep {
    OpenSource,
    OpenTarget,
    SourceStructure,
    TargetStructure,
    SourceDifferences,
    TargetDifferences,
};

// The heart of the Compare command, without windows: opens both databases
// shared and read-only through DAO, builds the four trees in order, letting
// the pump run after each, and frees the source connection, then the target's,
// however it ends. Failures pass to the caller, a failure to open either
// database as a DatabaseOpenError that names its file; the checks that both
// files exist come before and belong to the caller. Each password reaches
// the engine whole (TDB::Password) beside its ";pwd=" connect text.
class CompareRun {
public:
    CompareRun(const FieldPropertyCatalogue& catalogue, MessagePump* pump);

    // Called once both databases are open, before the first tree is built;
    // restoreCursor is called at the end, also on failure, only if
    // setBusyCursor was.
    std::function<void()> setBusyCursor;
    std::function<void()> restoreCursor;

    // When true, a side whose file is a schema snapshot (see
    // schema::SchemaSnapshot) is read from the snapshot instead of being
    // opened as a database; its password is not used. The window leaves it
    // false.
    bool AcceptSnapshots = false;

    // When not empty, the names the root nodes show for the source and the
    // target instead of what the database gives (its path): git's external
    // diff names both sides by the path in the repository, whatever
    // temporary file holds them.
    QString SourceName;
    QString TargetName;

    // Called as the run goes: at the start of each step with done 0, and
    // after each table a tree has taken, with the tables done of the total
    // (0 of 0 while a database is being opened).
    std::function<void(CompareStep step, int done, int total)> progress;

    // The deeper objects compared after the trees (none: the tables alone,
    // as the window does unless asked). Their differences go into the two
    // difference trees and into Objects.
    schema::ObjectKinds ObjectKinds = 0;
    // How letter case counts in VBA code (see CodeCase).
    compare::CodeCase CodeCase = compare::CodeCase::Ignore;
    // Whether the forms' and reports' noise properties are compared (see FormNoise).
    compare::FormNoise FormNoise = compare::FormNoise::Hide;
    ObjectComparison Objects;

    void Run(const QString& sourcePath, const QString& sourcePassword, const QString& targetPath,
             const QString& targetPassword, const CompareTrees& trees);

    // True when a file (not a directory) exists at path; the empty path has none.
    static bool FileExists(const QString& path);
    // ";pwd=" and the password, unchanged; empty text for an empty password.
    static QString ConnectOptionsFor(const QString& password);

private:
    std::unique_ptr<schema::SchemaSource> open(const QString& path, const QString& password) const;

    const FieldPropertyCatalogue& catalogue_;
    MessagePump* pump_;
};

}  // namespace compare
