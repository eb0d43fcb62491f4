#pragma once

#include <QByteArray>
#include <QString>

#include "tools/mkmdb/DatabaseDesc.h"

namespace mkmdb {

// Builds the whole file in memory. Throws WriteError.
QByteArray buildDatabase(const DatabaseDesc& desc);
// Builds the file and writes it to path (replacing it). Throws WriteError.
void writeDatabase(const DatabaseDesc& desc, const QString& path);

}  // namespace mkmdb
