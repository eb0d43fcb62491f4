#pragma once

#include <QString>

namespace jet {

// One child of a storage in the storage tree (AccessStorage): a storage,
// which has children of its own, or a stream, which has bytes.
struct StorageEntry {
    QString name;
    bool isStorage = false;
};

}  // namespace jet
