#include "connect/sql/AskToTrustCertificate.h"

#include <QApplication>

#include "msg/MsgConstants.h"
#include "msg/uMsgBox.h"

namespace dbconnect {

bool AskToTrustCertificate(const QString& server, const sqlserver::ServerCertificate& certificate) {
    const QString text =
        QStringLiteral(
            "The certificate of SQL Server '%1' is not trusted (%2). Someone between "
            "you and the server could be reading the connection. Log in anyway?|"
            "Subject: %3\nSHA-256 fingerprint: %4")
            .arg(server, certificate.problem, certificate.subject, certificate.sha256Fingerprint);
    // The login shows the hourglass; the question is answered with the
    // ordinary pointer.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = msg::MsgBox(QApplication::activeWindow(), text, kUntrustedCertificateCaption,
                                   msg::MB_YESNO | msg::MB_ICONWARNING | msg::MB_DEFBUTTON2);
    QApplication::restoreOverrideCursor();
    return answer == msg::IDYES;
}

}  // namespace dbconnect
