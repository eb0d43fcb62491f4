#include "cli/SchemaCommand.h"

#include <QCommandLineParser>

#include "cli/CliVersion.h"
#include "cli/PasswordOptions.h"
#include "compare/core/DatabaseOpenError.h"
#include "platform/automation/AutomationError.h"
#include "schema/SchemaSnapshot.h"
#include "schema/TDB.h"

namespace cli {

namespace {

const char* const kUsage = "usage: skemvar-cli schema [--password-file FILE | --password P] [--] FILE\n";


const PasswordOptions::Side kSide{QStringLiteral("password"), QStringLiteral("password-file"),
                                  QString()};

}  // namespace

QString schemaHelp() {
    return QString::fromLatin1(kUsage) + QString::fromLatin1(kHelp);
}

int runSchema(const QStringList& args, QTextStream& out, QTextStream& err) {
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
        if (files.size() > 1) err << "schema: unexpected argument 'FILE'\n";
        err << kUsage;
        return 2;
    }
    const QString file = files.at(0);
    QString password;
    QString problem;
    if (!PasswordOptions().resolve(parser, kSide, QString(), password, problem)) {
        err << "schema: " << problem << '\n';
        return 2;
    }
    const QString connect = password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password;
    try {
        schema::TDB db;
        db.UseDao = true;
        db.FileName = file;
        db.ConnectOptions = connect;
        db.Password = password;  // whole, even with ";" or "=" in it
        db.CreateEngine();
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
        err << "schema: " << e.textNamingFile() << '\n';
        err.flush();
        return 2;
    } catch (const automation::AutomationError& e) {
        err << "schema: " << e.text() << '\n';
        err.flush();
        return 2;
    }
}

}  // namespace cli
