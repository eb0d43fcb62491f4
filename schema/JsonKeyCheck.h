#pragma once

#include <QByteArray>
#include <QString>

namespace schema {

// A JSON parser keeps one of two members with the same key and drops the
// other without a word. A snapshot is written by this program, which never
// repeats a key, so a repeated one is a snapshot made or edited elsewhere:
// it is refused, naming the line and column of the second, before the
// snapshot is read.
class JsonKeyCheck {
public:
    // `json` is well-formed JSON; fails with SnapshotError naming `path`.
    static void check(const QByteArray& json, const QString& path);
};

}  // namespace schema
