#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

#include "Login7Request.h"

namespace testpeers {

// A small SQL Server on 127.0.0.1 (TCP, ephemeral port) for one client at a
// time: it answers PRELOGIN (no encryption), LOGIN7 (accepting the logins it
// was given, refusing others with error 18456), and the database-list query
// with a one-column result set.
class TdsTestServer {
public:
    TdsTestServer(std::map<QString, QString> logins, QStringList databases);
    ~TdsTestServer();
    TdsTestServer(const TdsTestServer&) = delete;
    TdsTestServer& operator=(const TdsTestServer&) = delete;

    std::uint16_t port() const { return port_; }
    // "127.0.0.1,PORT", as a user would type it.
    QString serverName() const;

    // What arrived so far.
    QList<Login7Request> logins() const;
    QStringList batches() const;

private:
    void serve();
    void handle(int client);
    bool reply(int client, std::uint8_t type, const QByteArray& message);
    QByteArray prelogin() const;
    QByteArray login(const QByteArray& body);
    QByteArray batch(const QByteArray& body);

    std::map<QString, QString> accepted_;
    QStringList databases_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    QList<Login7Request> logins_;
    QStringList batches_;
    std::thread thread_;
};

}  // namespace testpeers
