#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "tools/mkmdb/AceEncryption.h"

namespace mkmdb {

// Encrypts a Jet 4 file made by the builder as an Office-encrypted ACE
// file: marks page 0 as ACE, stores the database key and the encryption
// structure there, and encrypts pages 1 and up. Salts and keys are fixed,
// so the same description always gives the same bytes.
class OfficeEncryptor {
public:
    static void apply(QByteArray& file, AceEncryption scheme, const QString& password,
                      uint32_t databaseKey);
};

}  // namespace mkmdb
