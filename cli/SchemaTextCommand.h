#pragma once

#include <QString>
#include <QTextStream>

namespace cli {

// `skemvar-cli schema --format text [--git] FILE`: the structure of one
// database (or of a schema snapshot) as SchemaTextWriter writes it.
//
// With --git (how git's textconv runs it) nothing git would stop at comes
// back: the output never depends on the path given, the password comes
// from SKEMVAR_PASSWORD or the file that git config diff.access.passwordfile
// names (see GitPassword), and a file that cannot be read gives one line
// saying why, with exit status 0, so that `git diff` and `git log -p` go on
// with the other files. A password-protected file without its password
// gives kNoPasswordLine.
class SchemaTextCommand {
public:
    static const char* const kNoPasswordLine;
    static const char* const kWrongPasswordLine;

    // Writes the text, all of it or nothing, to `out`. Exit status 0, or 2
    // with the message on `err` (never with --git).
    static int run(const QString& file, QString password, bool git, QTextStream& out,
                   QTextStream& err);

    // The text of `file` (a database, or a snapshot told by its content),
    // failure texts naming the file with "<file>" in its place. Fails with
    // compare::DatabaseOpenError, automation::AutomationError or
    // schema::SnapshotError.
    static QString render(const QString& file, const QString& password);

    // The one line git mode prints for a file that cannot be read:
    // kNoPasswordLine or kWrongPasswordLine for a password, else
    // "unreadable database: TEXT" with the path left out.
    static QString failureLine(const QString& file, const QString& text, bool passwordGiven);
};

}  // namespace cli
