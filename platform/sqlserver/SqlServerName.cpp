#include "platform/sqlserver/SqlServerName.h"

#include "platform/automation/AutomationError.h"
#include "platform/sqlserver/LocalComputerName.h"

namespace sqlserver {

namespace {

constexpr int kMaxPort = 65535;

bool isThisComputer(const QString& host) {
    static const char* const kLocalNames[] = {".", "(local)", "localhost", "127.0.0.1", "::1"};
    for (const char* name : kLocalNames)
        if (host.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
    const QString computer = localComputerName();
    return !computer.isEmpty() && host.compare(computer, Qt::CaseInsensitive) == 0;
}

}  // namespace

SqlServerName SqlServerName::parse(const QString& text) {
    SqlServerName name;
    name.text_ = text;
    QString rest = text.trimmed();
    if (rest.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive)) rest = rest.mid(4);
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        bool ok = false;
        const int port = rest.mid(comma + 1).trimmed().toInt(&ok);
        if (!ok || port <= 0 || port > kMaxPort) {
            throw automation::AutomationError(
                QStringLiteral("Invalid port in the server name '%1'").arg(text));
        }
        name.port_ = static_cast<std::uint16_t>(port);
        rest.truncate(comma);
    }
    const qsizetype slash = rest.indexOf(QLatin1Char('\\'));
    if (slash >= 0) {
        name.instance_ = rest.mid(slash + 1).trimmed();
        rest.truncate(slash);
    }
    name.host_ = rest.trimmed();
    if (name.host_.isEmpty()) {
        throw automation::AutomationError(QStringLiteral("No server name given"));
    }
    // The host and instance go into the login's FreeTDS configuration:
    // control characters and the marks of that file are refused.
    for (const QString* part : {&name.host_, &name.instance_}) {
        for (QChar c : *part) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('[') ||
                c == QLatin1Char(']') || c == QLatin1Char(';') || c == QLatin1Char('#') ||
                c == QLatin1Char('=')) {
                throw automation::AutomationError(
                    QStringLiteral("'%1' is not a valid server name").arg(text.simplified()));
            }
        }
    }
    return name;
}

bool SqlServerName::isLocal() const {
    return isThisComputer(host_);
}

bool SqlServerName::isLoopback() const {
    return host_ == QLatin1String("127.0.0.1") || host_ == QLatin1String("::1") ||
           host_.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

QString SqlServerName::networkHost() const {
    if (host_ == QLatin1String(".") ||
        host_.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("localhost");
    return host_;
}

QString SqlServerName::freeTdsName() const {
    const QString host = networkHost();
    if (port_ != 0) return host + QLatin1Char(':') + QString::number(port_);
    if (!instance_.isEmpty()) return host + QLatin1Char('\\') + instance_;
    return host;
}

}  // namespace sqlserver
