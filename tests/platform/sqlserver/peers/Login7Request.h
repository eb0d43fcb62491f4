#pragma once

#include <QByteArray>
#include <QString>

namespace testpeers {

// The parts of a TDS LOGIN7 request the test server looks at.
struct Login7Request {
    QString userName;
    QString password;  // de-obfuscated
    QString database;
    bool integratedSecurity = false;  // fIntSecurity set or SSPI data sent

    // Parses the message body (after the packet header). Gives nullopt-like
    // `valid == false` for a body too short for its own offsets.
    static Login7Request parse(const QByteArray& body, bool* valid);

    // LOGIN7 hides the password by swapping the nibbles of every byte and
    // XOR-ing it with 0xA5; this undoes that.
    static QByteArray unscramblePassword(const QByteArray& scrambled);
};

}  // namespace testpeers
