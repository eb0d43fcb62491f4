#pragma once

#include <QByteArray>
#include <QString>

namespace vba {

// VBA's run-length compression ([MS-OVBA] 2.4.1): a signature byte, then
// chunks of at most 4096 bytes each, compressed with literal bytes and copy
// tokens or stored raw. The dir stream is one such container; a module
// stream holds one from its MODULEOFFSET on.
class OvbaDecompressor {
public:
    // Decompresses the container that starts at `offset` of `data` and runs
    // to its end. Throws jet::JetError(Damaged), "Damaged database:
    // <where>: ...", naming the chunk and its offset, when the container is
    // broken (no signature, a chunk header of the wrong kind, a copy token
    // that reaches before its chunk, a raw chunk cut short). Time and memory
    // are linear in the input's size.
    static QByteArray decompress(const QByteArray& data, qsizetype offset, const QString& where);
};

}  // namespace vba
