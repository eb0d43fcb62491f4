#pragma once

#include <QByteArray>

#include "tools/mkmdb/DatabaseDesc.h"
#include "tools/mkmdb/JetWriterFormat.h"
#include "tools/mkmdb/TextEncoder.h"

namespace mkmdb {

// Fills page 0: engine name, version, and the RC4-masked region with code
// page, sort order, database key, password and creation date.
class HeaderPage {
public:
    static void write(QByteArray& page, const DatabaseDesc& desc, const JetWriterFormat& format,
                      const TextEncoder& text);
    // The creation date as stored (Access date of desc.created).
    static double creationDate(const DatabaseDesc& desc);
};

}  // namespace mkmdb
