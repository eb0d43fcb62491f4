#pragma once

#include <QByteArray>

#include "tools/mkmdb/DatabaseSpec.h"
#include "tools/mkmdb/JetWriterFormat.h"
#include "tools/mkmdb/TextEncoder.h"

namespace mkmdb {

// Fills page 0: engine name, version, and the RC4-masked region with code
// page, sort order, database key, password and creation date.
class HeaderPage {
public:
    static void write(QByteArray& page, const DatabaseSpec& spec, const JetWriterFormat& format,
                      const TextEncoder& text);
    // The creation date as stored (Access date of spec.created).
    static double creationDate(const DatabaseSpec& spec);
};

}  // namespace mkmdb
