#pragma once

#include <QString>

#include "platform/sqlserver/ServerCertificate.h"

namespace dbconnect {

// Asks the user in the program's message dialog whether to log in to a SQL
// Server whose certificate is not trusted. The message names the server and
// why the certificate is not trusted; the detail shows its subject and its
// SHA-256 fingerprint, to compare with the one the server's administrator
// gives. Yes and No, with No the default: true only for Yes. The SQL Server
// objects of the windows ask through it (sqlserver::SqlServerOptions).
bool AskToTrustCertificate(const QString& server, const sqlserver::ServerCertificate& certificate);

// The caption of that question.
inline const QString kUntrustedCertificateCaption = QStringLiteral("Untrusted Certificate");

}  // namespace dbconnect
