#include "cli/SchemaTextCommand.h"

#include <exception>
#include <memory>

#include "cli/GitPassword.h"
#include "cli/SchemaTextWriter.h"
#include "compare/core/CompareRun.h"
#include "compare/core/DatabaseOpenError.h"
#include "platform/automation/AutomationError.h"
#include "schema/MessageText.h"
#include "schema/SchemaSnapshot.h"
#include "schema/SnapshotError.h"
#include "schema/TDB.h"

namespace cli {

namespace {

// The engine's text for a missing or wrong password, whatever the file's
// kind of protection.
const QString kNotValidPassword = QStringLiteral("Not a valid password.");

// Every kind the text shows.
constexpr schema::ObjectKinds kTextKinds =
    schema::kAllObjectKinds | schema::kObjectModules | schema::kObjectReferences;

std::unique_ptr<schema::SchemaSource> open(const QString& file, const QString& password) {
    if (schema::SchemaSnapshot::looksLikeSnapshot(file)) return schema::SchemaSnapshot::load(file);
    auto db = std::make_unique<schema::TDB>();
    const QString connect = compare::CompareRun::ConnectOptionsFor(password);
    db->UseDao = true;
    db->FileName = file;
    db->ConnectOptions = connect;
    db->CreateEngine();
    db->Password = password;  // whole, even with ";" or "=" in it
    try {
        db->OpenDatabase(file, false, true, connect);
    } catch (const automation::AutomationError& e) {
        throw compare::DatabaseOpenError(file, e.text());
    }
    return db;
}

}  // namespace

const char* const SchemaTextCommand::kNoPasswordLine =
    "password-protected database: no password given (set SKEMVAR_PASSWORD, or name a file with "
    "git config diff.access.passwordfile)";
const char* const SchemaTextCommand::kWrongPasswordLine =
    "password-protected database: the password given is not valid for it";

QString SchemaTextCommand::render(const QString& file, const QString& password) {
    const std::unique_ptr<schema::SchemaSource> source = open(file, password);
    schema::SchemaObjects objects;
    source->GetObjects(kTextKinds, objects);
    QString text;
    QTextStream buffer(&text);
    SchemaTextWriter writer(buffer);
    writer.hidePath(file);
    writer.write(*source, objects);
    buffer.flush();
    return text;
}

QString SchemaTextCommand::failureLine(const QString& file, const QString& text,
                                       bool passwordGiven) {
    if (text == kNotValidPassword) {
        return QLatin1String(passwordGiven ? kWrongPasswordLine : kNoPasswordLine);
    }
    QString shown = text;
    shown.replace(QStringLiteral("'") + file + QStringLiteral("'"), QStringLiteral("<file>"));
    shown.replace(file, QStringLiteral("<file>"));
    return QStringLiteral("unreadable database: ") + SchemaTextWriter::lineText(shown);
}

int SchemaTextCommand::run(const QString& file, QString password, bool git, QTextStream& out,
                           QTextStream& err) {
    if (git && password.isEmpty()) {
        QString problem;
        if (!GitPassword::find(password, problem)) {
            out << "unreadable password: " << SchemaTextWriter::lineText(problem) << '\n';
            return 0;
        }
    }
    QString failure;
    try {
        out << render(file, password);
        return 0;
    } catch (const compare::DatabaseOpenError& e) {
        failure = git ? e.text() : e.textNamingFile();
    } catch (const automation::AutomationError& e) {
        failure = e.text();
    } catch (const schema::SnapshotError& e) {
        failure = e.text();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    if (git) {
        out << failureLine(file, failure, !password.isEmpty()) << '\n';
        return 0;
    }
    err << "skemvar-cli schema: " << schema::MessageText::shown(failure) << '\n';
    return 2;
}

}  // namespace cli
