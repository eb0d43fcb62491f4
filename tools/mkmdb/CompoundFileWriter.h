#pragma once

#include <QByteArray>
#include <QList>

#include "tools/mkmdb/StorageNode.h"

namespace mkmdb {

// A compound file ([MS-CFB] version 3: 512-byte sectors, streams under
// 4096 bytes in the mini stream) holding the given storages and streams.
// Each storage's children form a balanced tree in the directory's order.
class CompoundFileWriter {
public:
    // `loopingChain`: the path of a stream, or "directory", whose chain is
    // made to come back to its first sector (a damaged file); empty = none.
    static QByteArray write(const QList<StorageNode>& nodes,
                            const QString& loopingChain = QString());
};

}  // namespace mkmdb
