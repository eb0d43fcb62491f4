#include "platform/sqlserver/TdsSession.h"

#include <sybdb.h>

#include <mutex>

#include "platform/automation/AutomationError.h"

namespace sqlserver {

namespace {

constexpr const char* kApplicationName = "Skemvar";
constexpr const char* kClientCharset = "UTF-8";
// Server messages up to this severity are information, not errors.
constexpr int kInformationSeverity = 10;

// db-lib reports through process-wide callbacks; what they say for the
// current call is gathered here.
thread_local QStringList gMessages;

int onError(DBPROCESS*, int, int dberr, int oserr, char* dberrstr, char* oserrstr) {
    // SYBESMSG only points at the server's messages, which are gathered
    // themselves.
    if (dberrstr && dberr != SYBESMSG) gMessages.append(QString::fromUtf8(dberrstr));
    if (oserr != 0 && oserr != DBNOERR && oserrstr) gMessages.append(QString::fromUtf8(oserrstr));
    return INT_CANCEL;
}

int onMessage(DBPROCESS*, DBINT, int, int severity, char* msgtext, char*, char*, int) {
    if (severity > kInformationSeverity && msgtext) gMessages.append(QString::fromUtf8(msgtext));
    return 0;
}

void initialise() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (dbinit() == FAIL) {
            throw automation::AutomationError(QStringLiteral("FreeTDS db-lib cannot start"));
        }
        dberrhandle(onError);
        dbmsghandle(onMessage);
    });
}

QString collected(const QString& fallback) {
    QStringList unique;
    for (const QString& message : gMessages) {
        const QString text = message.trimmed();
        if (!text.isEmpty() && !unique.contains(text)) unique.append(text);
    }
    gMessages.clear();
    return unique.isEmpty() ? fallback : unique.join(QLatin1Char(' '));
}

class LoginRecord {
public:
    LoginRecord() : login_(dblogin()) {}
    ~LoginRecord() {
        if (login_) dbloginfree(login_);
    }
    LoginRecord(const LoginRecord&) = delete;
    LoginRecord& operator=(const LoginRecord&) = delete;
    LOGINREC* get() const { return login_; }

private:
    LOGINREC* login_;
};

}  // namespace

struct TdsSession::Process {
    DBPROCESS* db = nullptr;
};

std::unique_ptr<TdsSession> TdsSession::open(const TdsLogin& login) {
    initialise();
    gMessages.clear();
    const QString serverText = login.server.text();
    auto failure = [&](const QString& text) {
        return automation::AutomationError(
            QStringLiteral("%1 (SQL Server '%2')").arg(text, serverText));
    };

    LoginRecord record;
    if (!record.get()) throw failure(collected(QStringLiteral("Out of memory")));
    DBSETLAPP(record.get(), kApplicationName);
    DBSETLCHARSET(record.get(), kClientCharset);
    if (login.integrated) {
        DBSETLNETWORKAUTH(record.get(), TRUE);
    } else {
        if (login.user.isEmpty()) {
            throw failure(QStringLiteral("No login name given for SQL Server authentication"));
        }
        DBSETLUSER(record.get(), login.user.toUtf8().constData());
        DBSETLPWD(record.get(), login.password.toUtf8().constData());
    }
    dbsetlogintime(login.timeoutSeconds);
    // The listing after the login is held to the same bound.
    dbsettime(login.timeoutSeconds);

    const QByteArray name = login.server.freeTdsName().toUtf8();
    DBPROCESS* db = dbopen(record.get(), name.constData());
    if (!db) {
        const QString why = collected(QStringLiteral("Unable to connect"));
        throw failure(login.integrated
                          ? QStringLiteral("Windows authentication (Kerberos) failed: ") + why
                          : why);
    }
    gMessages.clear();
    auto process = std::make_unique<Process>();
    process->db = db;
    return std::unique_ptr<TdsSession>(new TdsSession(std::move(process), serverText));
}

TdsSession::TdsSession(std::unique_ptr<Process> process, QString serverText)
    : process_(std::move(process)), serverText_(std::move(serverText)) {}

TdsSession::~TdsSession() {
    if (process_->db) dbclose(process_->db);
}

void TdsSession::fail(const QString& what) const {
    throw automation::AutomationError(
        QStringLiteral("%1: %2 (SQL Server '%3')")
            .arg(what, collected(QStringLiteral("failed")), serverText_));
}

QStringList TdsSession::databaseNames() {
    gMessages.clear();
    DBPROCESS* db = process_->db;
    const QString what = QStringLiteral("Listing the databases");
    if (dbcmd(db, kDatabaseListQuery) == FAIL || dbsqlexec(db) == FAIL) fail(what);
    QStringList names;
    RETCODE result;
    while ((result = dbresults(db)) != NO_MORE_RESULTS) {
        if (result == FAIL) fail(what);
        if (dbnumcols(db) < 1) continue;
        STATUS row;
        while ((row = dbnextrow(db)) != NO_MORE_ROWS) {
            if (row == FAIL) fail(what);
            const BYTE* data = dbdata(db, 1);
            const DBINT length = dbdatlen(db, 1);
            if (data && length > 0)
                names.append(QString::fromUtf8(reinterpret_cast<const char*>(data), length));
        }
    }
    return names;
}

}  // namespace sqlserver
