#pragma once

#include <QString>

namespace cli {

// The database password for the commands git runs (textconv and the
// external diff driver), which no one can answer a prompt for:
// SKEMVAR_PASSWORD, or else the first line of the file that
// `git config diff.access.passwordfile` names (a "~/" in it is the home
// folder, as git's --path reads it). Never asks and never waits on a pipe:
// the file must be a regular file.
class GitPassword {
public:
    static const char* const kConfigKey;  // "diff.access.passwordfile"

    // The password, or empty text for none; false with `problem` set when a
    // file is named but cannot be read (the problem names the file, never
    // the password).
    static bool find(QString& password, QString& problem);
};

}  // namespace cli
