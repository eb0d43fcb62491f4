#pragma once

#include <QByteArray>
#include <QString>

#include "tools/mkmdb/DatabaseSpec.h"

namespace mkmdb {

// Builds the whole file in memory. Throws WriteError.
QByteArray buildDatabase(const DatabaseSpec& spec);
// Builds the file and writes it to path (replacing it). Throws WriteError.
void writeDatabase(const DatabaseSpec& spec, const QString& path);

}  // namespace mkmdb
