#pragma once

#include <QByteArray>
#include <QString>

#include "tools/mkmdb/DatabaseDesc.h"

namespace mkmdb {

// Reads the JSON description of a database (see README.md). Throws
// WriteError naming the file and the JSON path of a bad item.
class DescriptionReader {
public:
    static DatabaseDesc readFile(const QString& path);
    static DatabaseDesc parse(const QByteArray& json, const QString& origin);
};

}  // namespace mkmdb
