#pragma once

#include <QTemporaryDir>

#include "tools/mkmdb/DatabaseDesc.h"

namespace vbatest {

// A database with a VBA project of every kind of module and reference, as
// the builder writes it; `layout` chooses the storage tree.
mkmdb::DatabaseDesc projectDesc(mkmdb::JetVersion version, mkmdb::VbaProjectDesc::Layout layout);

}  // namespace vbatest
