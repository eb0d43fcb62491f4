#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <optional>

namespace cli {

// The ways a database password reaches the command line, and which one wins.
//
// A password given as an argument (--password P) can be read by every user
// of the machine in the process list while the command runs. A file
// (--password-file FILE, whose first line is the password; "-" reads
// standard input) or an environment variable (SKEMVAR_PASSWORD) keeps it out
// of sight. For one side the first of these that is given wins: the side's
// own option (a value or a file, not both), the shared file, the side's own
// environment variable, the shared variable.
//
// A password text is never put into a message: errors name the option or
// the file only.
class PasswordOptions {
public:
    // One side of a comparison, or the single database of `schema`.
    struct Side {
        QString valueOption;  // "source-password"; empty: none
        QString fileOption;   // "source-password-file"
        QString environment;  // "SKEMVAR_SOURCE_PASSWORD"; empty: none
    };

    // The options the side adds to a parser.
    static QList<QCommandLineOption> options(const Side& side, const QString& valueHelp,
                                             const QString& fileHelp);

    // The password for `side`, or empty text for none; `sharedFileOption`
    // names the file option that serves both sides (empty: none).
    // Returns false with `error` set when a file cannot be read, or both a
    // value and a file are given for the side.
    bool resolve(const QCommandLineParser& parser, const Side& side,
                 const QString& sharedFileOption, QString& password, QString& error);

    // The longest first line read from a password file (bytes, the line
    // end not counted). A password holds at most 255 characters, four bytes
    // each at most in UTF-8.
    static constexpr qsizetype kMaxLineBytes = 4096;

    // Reads the first line of `path` ("-": standard input), without its
    // line end, and no more than that. Refuses a file that is neither a
    // regular file nor a pipe (a folder, a device), and a first line longer
    // than kMaxLineBytes. Standard input is read once; a second reading
    // gives the same line.
    bool readFile(const QString& path, QString& password, QString& error);

private:
    std::optional<QString> stdinLine_;
};

}  // namespace cli
