#pragma once

#include <QByteArray>

namespace mkmdb {

// VBA's compression ([MS-OVBA] 2.4.1): chunks of 4096 bytes, each of
// literal bytes and copy tokens found by a hash of the next three bytes
// (not the shortest form, a real one). A chunk that would not get smaller
// is stored raw.
class OvbaCompressor {
public:
    static QByteArray compress(const QByteArray& data);
};

}  // namespace mkmdb
