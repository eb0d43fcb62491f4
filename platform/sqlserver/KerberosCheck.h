#pragma once

#include <QString>

#include "platform/sqlserver/SqlServerName.h"

namespace sqlserver {

// Why a Windows authentication (Kerberos) login to a server cannot work,
// found through GSSAPI before any connection is made: no Kerberos ticket in
// the user's credential cache, or no service principal for the server. The
// GSSAPI reason is part of the answer.
class KerberosCheck {
public:
    // Empty when a ticket exists and the server's service principal could be
    // asked for (or cannot be named here: a named instance's port is only
    // known once the login looks it up).
    static QString problem(const SqlServerName& server);

    // The service principal FreeTDS asks for: "MSSQLSvc/HOST:PORT", with the
    // host's canonical (dotted) name when it resolves to one.
    static QString servicePrincipal(const QString& host, int port);

    static constexpr int kDefaultPort = 1433;
};

}  // namespace sqlserver
