#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace sqlserver {

// The certificate a SQL Server showed during its TLS handshake, and whether
// it is trusted: issued (directly or through intermediates) by an authority
// the system trusts, valid now, and made out to the server's name.
struct ServerCertificate {
    // The subject and issuer, one line each ("CN=sql01,O=Example").
    QString subject;
    QString issuer;
    // SHA-256 over the DER form, as colon-separated pairs of upper-case
    // hexadecimal digits.
    QString sha256Fingerprint;
    // Why it is not trusted ("self-signed certificate", "hostname
    // mismatch", ...); empty when it is.
    QString problem;
    // The certificate itself (PEM).
    QByteArray pem;

    bool trusted() const { return problem.isEmpty(); }
};

// Asked before a login to a server whose certificate is not trusted: true
// logs in anyway (over TLS, with exactly this certificate accepted); false
// sends nothing. `server` is the server name as the user gave it.
using CertificateQuestion =
    std::function<bool(const QString& server, const ServerCertificate& certificate)>;

}  // namespace sqlserver
