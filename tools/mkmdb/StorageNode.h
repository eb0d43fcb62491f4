#pragma once

#include <QByteArray>
#include <QString>

namespace mkmdb {

// One storage or stream of the storage tree the builder writes, by its
// path from the root ("VBA/VBAProject/PROJECT"). Parents come first.
struct StorageNode {
    QString path;
    bool isStorage = false;
    QByteArray bytes;
};

}  // namespace mkmdb
