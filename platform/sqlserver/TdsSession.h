#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "platform/sqlserver/ServerCertificate.h"
#include "platform/sqlserver/SqlServerName.h"

namespace sqlserver {

// What a login needs. With integrated set, the login runs through FreeTDS's
// Kerberos (GSSAPI) support and user and password are not sent.
struct TdsLogin {
    SqlServerName server;
    bool integrated = false;
    QString user;
    QString password;
    int timeoutSeconds = 30;
    // A PEM file of the authorities trusted instead of the system's; empty
    // for the system's own.
    QString authorityFile;
    // Asked when the server's certificate is not trusted; without it such a
    // login is refused.
    CertificateQuestion askToTrust;
    // Where a named instance's port is asked for (the SQL Server Browser).
    std::uint16_t browserPort = 1434;
};

// One logged-in FreeTDS db-lib connection to a SQL Server.
class TdsSession {
public:
    // Logs in over TDS 7.4 and TLS, waiting at most the login's timeout.
    // A PreloginProbe first finds out whether the server encrypts and checks
    // its certificate; a server that does not encrypt is refused, and an
    // untrusted certificate is accepted only when askToTrust says so.
    // FreeTDS then logs in with encryption required and exactly that
    // certificate trusted. Fails with an AutomationError that carries the
    // server's or the library's own text (or the timeout) and the server
    // name; the password never appears in it. With integrated set, a missing
    // Kerberos ticket or service principal is reported before any
    // connection is made.
    static std::unique_ptr<TdsSession> open(const TdsLogin& login);
    ~TdsSession();
    TdsSession(const TdsSession&) = delete;
    TdsSession& operator=(const TdsSession&) = delete;

    // The names of the server's databases, in the server's order; a server
    // that does not answer within the login's timeout fails the listing.
    QStringList databaseNames();

    // The query that lists the databases.
    static constexpr const char* kDatabaseListQuery =
        "SELECT name FROM master.dbo.sysdatabases ORDER BY name";

private:
    struct Process;
    TdsSession(std::unique_ptr<Process> process, QString serverText, int timeoutSeconds);
    [[noreturn]] void fail(const QString& what) const;

    std::unique_ptr<Process> process_;
    QString serverText_;
    int timeoutSeconds_;
};

}  // namespace sqlserver
