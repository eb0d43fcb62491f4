#pragma once

#include <QString>
#include <map>
#include <memory>
#include <utility>

#include "platform/sqlserver/ServerCertificate.h"

namespace dbconnect {

// The user's answers to the question whether to log in to a server whose
// certificate is not trusted, kept in memory for as long as they live
// (never written anywhere). The same server (its name as the user gave it,
// in any case) showing the same certificate (by its SHA-256 fingerprint) is
// given the kept answer without asking again; another certificate is asked
// about afresh.
class CertificateAnswers {
public:
    explicit CertificateAnswers(sqlserver::CertificateQuestion ask);

    bool answer(const QString& server, const sqlserver::ServerCertificate& certificate);

    // A question for SqlServerOptions::askToTrust that asks through `ask`
    // and keeps the answers for as long as it (or a copy) lives.
    static sqlserver::CertificateQuestion Remembering(sqlserver::CertificateQuestion ask);

private:
    sqlserver::CertificateQuestion ask_;
    std::map<std::pair<QString, QString>, bool> kept_;  // (server, fingerprint)
};

}  // namespace dbconnect
