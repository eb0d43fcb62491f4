#pragma once

#include <QStringList>
#include <QTextStream>

namespace cli {

// `skemvar-cli diff --git [--exit-zero] ARGS...`: git's external diff
// driver (diff.access.command). git appends
//   PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE NEW-HEX NEW-MODE
// (a new or deleted file has /dev/null as OLD-FILE or NEW-FILE), two more
// for a rename (NEW-PATH and git's rename text), or PATH alone for an
// unmerged path. The --git flag, always first, says that these are git's
// arguments and not SOURCE TARGET.
//
// Prints "skemvar-cli diff a/PATH b/PATH" (git prints no heading of its
// own for an external driver), then the two difference trees and the
// summary as `skemvar-cli diff` prints them, all twelve field properties
// compared, the root nodes named a/PATH and b/PATH rather than git's
// temporary files. A new or deleted file shows its whole text (see
// SchemaTextWriter), each line after "+" or "-". The password is looked
// for as textconv looks for it (GitPassword); a file that cannot be opened
// for want of it gives one line saying so.
//
// Exit status as diff(1)'s: 0 the same, 1 different, 2 trouble (git's
// diff.<driver>.trustExitCode). A git that does not know trustExitCode
// (before 2.45) stops at any status but 0: --exit-zero gives 0 for
// "different" too.
class GitDiffCommand {
public:
    static const char* const kFlag;  // "--git"

    // `args` are those after "diff", starting with kFlag.
    static int run(const QStringList& args, QTextStream& out, QTextStream& err);
};

}  // namespace cli
