#include "cli/SchemaCommand.h"

#include <QCommandLineParser>

#include "cli/CliVersion.h"
#include "cli/PasswordOptions.h"
#include "cli/SchemaTextCommand.h"
#include "compare/core/DatabaseOpenError.h"
#include "platform/automation/AutomationError.h"
#include "schema/MessageText.h"
#include "schema/SchemaSnapshot.h"
#include "schema/TDB.h"

namespace cli {

namespace {

const char* const kUsage =
    "usage: skemvar-cli schema [--format json|text] [--git] [--password-file FILE | --password P]\n"
    "                          [--] FILE\n";

const char* const kHelp =
    "\n"
    "Writes the schema snapshot of one Access database to standard output:\n"
    "versioned JSON (\"format\": \"skemvar-schema/3\") with the database's name,\n"
    "its tables with their fields and twelve property texts, its select\n"
    "queries, and its indexes, relationships, linked tables, saved queries\n"
    "with their SQL and VBA project (settings, references, modules with their\n"
    "code) (\"objects\"; a password in a connect string is written PWD=***).\n"
    "Keep it in version control and compare a file against it with\n"
    "'skemvar-cli diff schema.json app.accdb'.\n"
    "\n"
    "With --format text it writes the same structure for people and for git\n"
    "instead: one fact a line, objects by kind and name, query SQL and module\n"
    "code line by line, nothing that depends on the file's path or the time.\n"
    "FILE may then be a schema snapshot too. --git is how git's textconv runs\n"
    "it (see 'skemvar-cli git-setup'): the password comes from SKEMVAR_PASSWORD\n"
    "or the file git config diff.access.passwordfile names, and a file that\n"
    "cannot be read (a password-protected one without its password) gives one\n"
    "line saying so and exit status 0.\n"
    "\n"
    "Options:\n"
    "  --format json|text    what to write (default json)\n"
    "  --git                 run as git's textconv (implies --format text)\n"
    "  --password-file FILE  read the password from the first line of FILE\n"
    "                        ('-': standard input)\n"
    "  --password P          the password itself; avoid it: an argument is\n"
    "                        visible to every user in the process list\n"
    "  -h, --help            print this help\n"
    "  --version             print the version\n"
    "\n"
    "Without either option the password is taken from SKEMVAR_PASSWORD.\n"
    "Exit status: 0 written, 2 trouble.\n";

const PasswordOptions::Side kSide{QStringLiteral("password"), QStringLiteral("password-file"),
                                  QString()};

}  // namespace

QString schemaHelp() {
    return QString::fromLatin1(kUsage) + QString::fromLatin1(kHelp);
}

int runSchema(const QStringList& args, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(PasswordOptions::options(kSide, QStringLiteral("Database password."),
                                               QStringLiteral("Password file.")));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Help."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Version."));
    const QCommandLineOption format(QStringLiteral("format"), QStringLiteral("Output format."),
                                    QStringLiteral("FORMAT"), QStringLiteral("json"));
    const QCommandLineOption git(QStringLiteral("git"), QStringLiteral("Run as git's textconv."));
    parser.addOptions({help, version, format, git});
    if (!parser.parse(QStringList{QStringLiteral("skemvar-cli schema")} + args)) {
        err << "skemvar-cli schema: " << schema::MessageText::shown(parser.errorText()) << '\n'
            << kUsage;
        return 2;
    }
    if (parser.isSet(help)) {
        out << schemaHelp();
        return 0;
    }
    if (parser.isSet(version)) {
        out << versionLine() << '\n';
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        if (files.size() > 1) err << "skemvar-cli schema: unexpected argument 'FILE'\n";
        err << kUsage;
        return 2;
    }
    const QString file = files.at(0);
    const QString formatName = parser.value(format);
    const bool text = parser.isSet(git) || formatName == QLatin1String("text");
    if (!text && formatName != QLatin1String("json")) {
        err << "skemvar-cli schema: unknown format '" << schema::MessageText::shown(formatName)
            << "' (json or text)\n";
        return 2;
    }
    QString password;
    QString problem;
    if (!PasswordOptions().resolve(parser, kSide, QString(), password, problem)) {
        err << "skemvar-cli schema: " << schema::MessageText::shown(problem) << '\n';
        return 2;
    }
    if (text) return SchemaTextCommand::run(file, password, parser.isSet(git), out, err);
    const QString connect = password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password;
    try {
        schema::TDB db;
        db.UseDao = true;
        db.FileName = file;
        db.ConnectOptions = connect;
        db.CreateEngine();
        db.Password = password;  // whole, even with ";" or "=" in it
        try {
            db.OpenDatabase(file, false, true, connect);
        } catch (const automation::AutomationError& e) {
            throw compare::DatabaseOpenError(file, e.text());
        }
        QString text;
        {
            // Written whole or not at all: a failure part way leaves no
            // half snapshot on standard output.
            QTextStream buffer(&text);
            schema::SchemaSnapshot::write(db, buffer);
        }
        out << text;
        out.flush();
        return 0;
    } catch (const compare::DatabaseOpenError& e) {
        err << "skemvar-cli schema: " << schema::MessageText::shown(e.textNamingFile()) << '\n';
        err.flush();
        return 2;
    } catch (const automation::AutomationError& e) {
        err << "skemvar-cli schema: " << schema::MessageText::shown(e.text()) << '\n';
        err.flush();
        return 2;
    }
}

}  // namespace cli
