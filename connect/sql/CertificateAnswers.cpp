#include "connect/sql/CertificateAnswers.h"

namespace dbconnect {

CertificateAnswers::CertificateAnswers(sqlserver::CertificateQuestion ask) : ask_(std::move(ask)) {}

bool CertificateAnswers::answer(const QString& server,
                                const sqlserver::ServerCertificate& certificate) {
    const std::pair<QString, QString> key(server.trimmed().toCaseFolded(),
                                          certificate.sha256Fingerprint);
    if (const auto kept = kept_.find(key); kept != kept_.end()) return kept->second;
    const bool yes = ask_ && ask_(server, certificate);
    kept_.emplace(key, yes);
    return yes;
}

sqlserver::CertificateQuestion CertificateAnswers::Remembering(sqlserver::CertificateQuestion ask) {
    auto answers = std::make_shared<CertificateAnswers>(std::move(ask));
    return [answers](const QString& server, const sqlserver::ServerCertificate& certificate) {
        return answers->answer(server, certificate);
    };
}

}  // namespace dbconnect
