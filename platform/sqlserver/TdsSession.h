#pragma once

#include <QString>
#include <QStringList>
#include <memory>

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
};

// One logged-in FreeTDS db-lib connection to a SQL Server.
class TdsSession {
public:
    // Logs in over TDS 7.4, waiting at most the login's timeout; the login
    // is encrypted whenever the server allows it. Fails with an
    // AutomationError that carries the server's or the library's own text
    // (or the timeout) and the server name; the password never appears in
    // it. With integrated set, a missing Kerberos ticket or service
    // principal is reported before any connection is made.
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
