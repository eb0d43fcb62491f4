#include "platform/sqlserver/TdsSession.h"

#include <sybdb.h>

#include <QTemporaryFile>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>

#include "platform/automation/AutomationError.h"
#include "platform/sqlserver/InstancePort.h"
#include "platform/sqlserver/KerberosCheck.h"
#include "platform/sqlserver/PreloginProbe.h"

namespace sqlserver {

namespace {

constexpr const char* kApplicationName = "Skemvar";
constexpr const char* kClientCharset = "UTF-8";
// Every login speaks TDS 7.4 (SQL Server 2012 and later; older servers answer
// with their own 7.x version). It is fixed so that FreeTDS never falls back
// to TDS 5.0, whose login carries the password in clear text.
constexpr BYTE kTdsVersion = DBVERSION_74;
// FreeTDS lets this environment variable override the version of every
// login; it is cleared before each one.
constexpr const char* kTdsVersionVariable = "TDSVER";
// Server messages up to this severity are information, not errors.
constexpr int kInformationSeverity = 10;
// The port of a default instance.
constexpr std::uint16_t kDefaultPort = 1433;
// The section of the login's own FreeTDS configuration.
constexpr const char* kConfigSection = "skemvar-login";

// db-lib reports through process-wide callbacks; what they say for the
// current call is gathered here.
thread_local QStringList gMessages;
thread_local bool gTimedOut = false;
thread_local bool gServerSpoke = false;  // a message came from the server itself

// FreeTDS names every server "Adaptive Server" in its own texts, and names
// the login's configuration section where it names the server (the caller
// names the server itself).
QString inOurWords(QString text) {
    text.replace(QLatin1String("Adaptive Server"), QLatin1String("SQL Server"));
    text.remove(QStringLiteral(" (%1)").arg(QLatin1String(kConfigSection)));
    return text;
}

int onError(DBPROCESS*, int, int dberr, int oserr, char* dberrstr, char* oserrstr) {
    // A timeout ends the call: INT_CANCEL makes db-lib give up the login or
    // the query and close the connection (INT_CONTINUE or INT_TIMEOUT would
    // wait again, for good on a server that never answers).
    if (dberr == SYBETIME) {
        gTimedOut = true;
        return INT_CANCEL;
    }
    // SYBESMSG only points at the server's messages, which are gathered
    // themselves.
    if (dberrstr && dberr != SYBESMSG) gMessages.append(QString::fromUtf8(dberrstr));
    if (oserr != 0 && oserr != DBNOERR && oserrstr) gMessages.append(QString::fromUtf8(oserrstr));
    return INT_CANCEL;
}

int onMessage(DBPROCESS*, DBINT, int, int severity, char* msgtext, char*, char*, int) {
    if (severity > kInformationSeverity && msgtext) {
        gMessages.append(QString::fromUtf8(msgtext));
        gServerSpoke = true;
    }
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

void startCall() {
    gMessages.clear();
    gTimedOut = false;
    gServerSpoke = false;
}

// What went wrong in the current call: a timeout, or what the server and
// the library said.
QString collected(const QString& fallback, int timeoutSeconds) {
    QStringList unique;
    if (gTimedOut) {
        const QString span = timeoutSeconds == 1 ? QStringLiteral("1 second")
                                                 : QStringLiteral("%1 seconds").arg(timeoutSeconds);
        unique.append(QStringLiteral("SQL Server did not answer within %1 (timed out)").arg(span));
    } else {
        for (const QString& message : gMessages) {
            const QString text = inOurWords(message.trimmed());
            if (!text.isEmpty() && !unique.contains(text)) unique.append(text);
        }
    }
    startCall();
    if (unique.isEmpty()) return fallback;
    // Each message is a sentence of its own: the library's texts carry no
    // full stop, and joined without one they run together.
    for (qsizetype i = 0; i + 1 < unique.size(); ++i) {
        const QChar last = unique[i].back();
        if (last != QLatin1Char('.') && last != QLatin1Char('!') && last != QLatin1Char('?'))
            unique[i] += QLatin1Char('.');
    }
    return unique.join(QLatin1Char(' '));
}

// A temporary file with the given contents, readable by this user only;
// it is removed when the object goes.
std::unique_ptr<QTemporaryFile> temporaryFile(const QByteArray& contents) {
    auto file = std::make_unique<QTemporaryFile>();
    if (!file->open() || file->write(contents) != contents.size() || !file->flush()) {
        throw automation::AutomationError(
            QStringLiteral("Cannot write a temporary file: %1").arg(file->errorString()));
    }
    return file;
}

// FreeTDS's settings for one login, in the form of its configuration file
// (db-lib has no call for the trusted certificates): encryption required,
// and the one certificate the probe saw trusted. Its name is checked by the
// probe already (or the user accepted it), so FreeTDS does not check it
// again.
QByteArray freeTdsSettings(const QString& host, std::uint16_t port, const QString& caFile) {
    QByteArray text;
    text += "[global]\n[";
    text += kConfigSection;
    text += "]\n\thost = " + host.toUtf8();
    text += "\n\tport = " + QByteArray::number(port);
    text += "\n\tencryption = require\n\tca file = " + caFile.toUtf8();
    text += "\n\tcheck certificate hostname = no\n";
    return text;
}

// Points db-lib at a configuration file for as long as it lives.
class ConfigurationFile {
public:
    explicit ConfigurationFile(const QString& path) {
        QByteArray name = path.toLocal8Bit();
        dbsetifile(name.data());
    }
    ~ConfigurationFile() {
        // An empty name goes back to the usual search (a null one crashes).
        char none[] = "";
        dbsetifile(none);
    }
    ConfigurationFile(const ConfigurationFile&) = delete;
    ConfigurationFile& operator=(const ConfigurationFile&) = delete;
};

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
    startCall();
    const QString serverText = login.server.text();
    auto failure = [&](const QString& text) {
        return automation::AutomationError(
            QStringLiteral("%1 (SQL Server '%2')").arg(text, serverText));
    };

    if (login.integrated) {
        // FreeTDS says only that the connection failed when Kerberos cannot
        // log in; find out why before trying.
        const QString why = KerberosCheck::problem(login.server);
        if (!why.isEmpty())
            throw failure(QStringLiteral("Windows authentication (Kerberos) failed: ") + why);
    } else if (login.user.isEmpty()) {
        throw failure(QStringLiteral("No login name given for SQL Server authentication"));
    }

    // Where the server listens: the probe and the login go to the same port.
    const QString host = login.server.networkHost();
    std::uint16_t port = login.server.port();
    // The lookup, the probe and the login share the login timeout; the
    // question to the user does not count against it.
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    auto secondsLeft = [&] {
        const auto spent = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started);
        return std::max(1, login.timeoutSeconds - static_cast<int>(spent.count()));
    };
    try {
        if (port == 0 && !login.server.instance().isEmpty()) {
            port = InstancePort::lookup(host, login.server.instance(), login.browserPort,
                                        login.timeoutSeconds);
        }
        if (port == 0) port = kDefaultPort;
    } catch (const automation::AutomationError& e) {
        throw failure(e.text());
    }
    ServerCertificate certificate;
    try {
        certificate = PreloginProbe::run(host, port, login.authorityFile, secondsLeft());
    } catch (const automation::AutomationError& e) {
        throw failure(e.text());
    }
    if (!certificate.trusted() &&
        !(login.askToTrust && login.askToTrust(serverText, certificate))) {
        throw failure(QStringLiteral("The server's certificate is not trusted (%1), so the login "
                                     "was not sent")
                          .arg(certificate.problem));
    }
    const int timeoutSeconds = certificate.trusted() ? secondsLeft() : login.timeoutSeconds;
    const auto trustedCertificate = temporaryFile(certificate.pem);
    const auto settings =
        temporaryFile(freeTdsSettings(host, port, trustedCertificate->fileName()));

    LoginRecord record;
    if (!record.get()) throw failure(collected(QStringLiteral("Out of memory"), 0));
    DBSETLAPP(record.get(), kApplicationName);
    DBSETLCHARSET(record.get(), kClientCharset);
    dbsetlversion(record.get(), kTdsVersion);
    if (login.integrated) {
        DBSETLNETWORKAUTH(record.get(), TRUE);
    } else {
        DBSETLUSER(record.get(), login.user.toUtf8().constData());
        DBSETLPWD(record.get(), login.password.toUtf8().constData());
    }
    dbsetlogintime(timeoutSeconds);
    // The listing after the login is held to the same bound.
    dbsettime(login.timeoutSeconds);
    ::unsetenv(kTdsVersionVariable);

    DBPROCESS* db = nullptr;
    {
        const ConfigurationFile configuration(settings->fileName());
        db = dbopen(record.get(), kConfigSection);
    }
    if (!db) {
        // The probe saw encryption offered with this certificate; a login
        // that fails before the server says a word failed in its own TLS.
        const bool silent = !gServerSpoke && !gTimedOut && !login.integrated;
        QString why = collected(QStringLiteral("Unable to connect"), login.timeoutSeconds);
        if (silent) {
            why = QStringLiteral(
                      "The server offered encryption to the probe, but the login's own "
                      "encrypted connection failed (the server refused encryption or "
                      "showed another certificate): ") +
                  why;
        }
        throw failure(login.integrated
                          ? QStringLiteral("Windows authentication (Kerberos) failed: ") + why
                          : why);
    }
    startCall();
    auto process = std::make_unique<Process>();
    process->db = db;
    return std::unique_ptr<TdsSession>(
        new TdsSession(std::move(process), serverText, login.timeoutSeconds));
}

TdsSession::TdsSession(std::unique_ptr<Process> process, QString serverText, int timeoutSeconds)
    : process_(std::move(process)),
      serverText_(std::move(serverText)),
      timeoutSeconds_(timeoutSeconds) {}

TdsSession::~TdsSession() {
    if (process_->db) dbclose(process_->db);
}

void TdsSession::fail(const QString& what) const {
    throw automation::AutomationError(
        QStringLiteral("%1: %2 (SQL Server '%3')")
            .arg(what, collected(QStringLiteral("failed"), timeoutSeconds_), serverText_));
}

QStringList TdsSession::databaseNames() {
    startCall();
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
