#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace jet {

// The "\x03DirData" stream of a storage of objects (Scripts, Forms,
// Reports, Modules): each object's name and the storage, named by a
// number, that holds it.
class StorageDirData {
public:
    struct Entry {
        QString name;
        QString storage;  // the child storage's name: the number in decimal
    };

    // Throws JetError(Damaged) naming `where` when an entry runs past the stream.
    static std::vector<Entry> read(const QByteArray& bytes, const QString& where);
};

}  // namespace jet
