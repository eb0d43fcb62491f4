#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <vector>

namespace cli {

// `skemvar-cli git-setup [--local | --global | --system] [--undo]`: writes
// the diff driver "access" and the difftool "skemvar" into one of git's
// configuration files through `git config` (the repository's by default,
// as `git config` itself does), and with --local (or no scope) the lines
// that give Access files that driver to the repository's .gitattributes,
// under a comment line that marks them.
//
// Each section it writes carries writtenBy = "skemvar-cli git-setup", so
// that it knows its own: a section of those names that lacks the mark is
// someone else's, and git-setup then changes nothing and says so. --undo
// removes the entries it wrote (those still holding the value it wrote;
// one changed since is left and named) and its .gitattributes lines, and
// nothing else, so that the files read as they did before.
class GitSetupCommand {
public:
    // One configuration entry git-setup writes.
    struct Entry {
        QString key;    // "diff.access.textconv"
        QString value;  // as written
    };

    static const char* const kMark;  // "skemvar-cli git-setup"
    // The comment line above the .gitattributes lines.
    static const char* const kAttributesComment;

    // The entries, in the order written. A git older than 2.45 stops at an
    // external diff's exit status 1, so there the command has --exit-zero.
    static std::vector<Entry> entries(bool gitKnowsTrustExitCode);
    // True when the text `git --version` prints names 2.45 or later, the
    // first git that takes an external diff's exit status 1 as "different".
    static bool knowsTrustExitCode(const QString& versionText);
    // "*.mdb diff=access", ...
    static QStringList attributeLines();

    static int run(const QStringList& args, QTextStream& out, QTextStream& err);
    static QString help();
};

}  // namespace cli
