#include "platform/sqlserver/SsrpResponse.h"

#include <QMap>

namespace sqlserver {

namespace {

constexpr int kMaxNameLength = 255;

bool usableName(const QString& name) {
    if (name.isEmpty() || name.size() > kMaxNameLength) return false;
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c == QLatin1Char('\\') || c == QLatin1Char(';') ||
            c.unicode() == 0x7F)
            return false;
    }
    return true;
}

QString nameOf(const QMap<QString, QString>& fields) {
    const QString host = fields.value(QStringLiteral("servername")).trimmed();
    const QString instance = fields.value(QStringLiteral("instancename")).trimmed();
    if (!usableName(host)) return {};
    if (instance.isEmpty() ||
        instance.compare(QLatin1String(SsrpResponse::kDefaultInstance), Qt::CaseInsensitive) == 0)
        return host;
    if (!usableName(instance)) return {};
    return host + QLatin1Char('\\') + instance;
}

// The key/value fields of each instance a datagram describes (keys in
// lower case); nothing when it is not a well-formed SVR_RESP.
QList<QMap<QString, QString>> instancesOf(const QByteArray& datagram) {
    if (datagram.size() < SsrpResponse::kHeaderSize) return {};
    const auto* bytes = reinterpret_cast<const unsigned char*>(datagram.constData());
    if (bytes[0] != SsrpResponse::kServerResponse) return {};
    const int size = bytes[1] | (bytes[2] << 8);
    if (size > datagram.size() - SsrpResponse::kHeaderSize) return {};
    const QString text =
        QString::fromLocal8Bit(datagram.constData() + SsrpResponse::kHeaderSize, size);

    QList<QMap<QString, QString>> instances;
    QMap<QString, QString> fields;
    const QStringList tokens = text.split(QLatin1Char(';'));
    auto flush = [&] {
        if (!fields.isEmpty()) instances.append(fields);
        fields.clear();
    };
    for (qsizetype i = 0; i < tokens.size();) {
        if (tokens[i].isEmpty()) {
            flush();
            ++i;
            continue;
        }
        const QString key = tokens[i].trimmed().toLower();
        const QString value = i + 1 < tokens.size() ? tokens[i + 1] : QString();
        fields.insert(key, value);
        i += 2;
    }
    flush();
    return instances;
}

}  // namespace

QStringList SsrpResponse::serverNames(const QByteArray& datagram) {
    QStringList names;
    for (const auto& fields : instancesOf(datagram)) {
        const QString name = nameOf(fields);
        if (!name.isEmpty()) names.append(name);
    }
    return names;
}

std::uint16_t SsrpResponse::tcpPort(const QByteArray& datagram, const QString& instance) {
    for (const auto& fields : instancesOf(datagram)) {
        if (fields.value(QStringLiteral("instancename"))
                .trimmed()
                .compare(instance, Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const int port = fields.value(QStringLiteral("tcp")).trimmed().toInt(&ok);
        if (ok && port > 0 && port <= 0xFFFF) return static_cast<std::uint16_t>(port);
    }
    return 0;
}

QByteArray SsrpResponse::encode(const QStringList& instances) {
    QByteArray text;
    for (const QString& instance : instances) text += instance.toLocal8Bit() + ";;";
    QByteArray datagram;
    datagram.append(static_cast<char>(kServerResponse));
    datagram.append(static_cast<char>(text.size() & 0xFF));
    datagram.append(static_cast<char>((text.size() >> 8) & 0xFF));
    datagram.append(text);
    return datagram;
}

}  // namespace sqlserver
