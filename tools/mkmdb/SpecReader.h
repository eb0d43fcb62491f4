#pragma once

#include <QByteArray>
#include <QString>

#include "tools/mkmdb/DatabaseSpec.h"

namespace mkmdb {

// Reads the JSON description of a database (see README.md). Throws
// WriteError naming the file and the JSON path of a bad item.
class SpecReader {
public:
    static DatabaseSpec readFile(const QString& path);
    static DatabaseSpec parse(const QByteArray& json, const QString& origin);
};

}  // namespace mkmdb
