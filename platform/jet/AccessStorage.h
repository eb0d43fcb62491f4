#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/jet/StorageEntry.h"

namespace jet {

class JetDatabase;

// The storage tree Access keeps inside a database for its own objects: a
// tree of storages and streams like a compound file's, read-only. It holds
// the VBA project ("VBA/VBAProject/PROJECT", "VBA/VBAProject/VBA/dir", one
// stream per module), the forms and reports ("Forms/<n>/Blob", ...), the
// macros ("Scripts/..."), the database's own properties ("PropData") and
// more. Two layouts give the same tree (platform/jet/doc/jet-format.md):
//   - Access 2002-2003 .mdb and every ACE file: the system table
//     MSysAccessStorage, one row per storage or stream (Id, ParentId, Name,
//     Type 1 = storage / 2 = stream, Lv = the stream's bytes); the root,
//     MSysAccessStorage_ROOT, is its own parent;
//   - Access 97 and 2000 .mdb: the system table MSysAccessObjects, whose
//     rows (ID, Data) put together are one compound file with the same tree
//     inside.
// A file with neither table (Jet 3 files made without Access, or by other
// programs) has an empty tree: layout() None, a root without children.
//
// Paths name a storage or stream from the root, parts separated by '/',
// matched without regard to letter case as Access does ("" is the root),
// and without the control character that starts the names of some
// streams ("\x01CompObj", "\x03VBFrame", "\x03DirData"): "Forms/DirData"
// finds "\x03DirData". children() gives the names as stored.
// Children come in stored order: by Id for MSysAccessStorage, the
// directory's order for a compound file.
//
// Errors are JetError: NotFound when a path names nothing of the kind
// asked for; Damaged ("Damaged database: '<file>': ...", naming the table,
// the path and what is wrong) when the tree, or one stream, cannot be read.
// A stream that cannot be read fails alone: the rest of the tree still
// reads. Time and memory are bounded by the table's rows: a tree that
// loops (a row that is its own ancestor, a compound file whose chains
// loop) reads as damage, not as a hang.
//
// Streams of MSysAccessStorage are read from the file on each call to
// stream(), nothing is kept; a compound file is read whole at open. The
// database must outlive the tree. Not thread-safe, as the database is not.
class AccessStorage {
public:
    enum class Layout { None, StorageTable, CompoundFile };

    // Opens the tree of `database`. Throws JetError(Damaged) when the tree
    // itself cannot be read (the table's columns, its root, the compound
    // file's header or directory).
    static std::unique_ptr<AccessStorage> open(JetDatabase& database);
    ~AccessStorage();
    AccessStorage(const AccessStorage&) = delete;
    AccessStorage& operator=(const AccessStorage&) = delete;

    Layout layout() const { return layout_; }
    // The database file, as errors name it.
    QString fileName() const;

    bool isStorage(const QString& path) const;
    bool isStream(const QString& path) const;
    // The children of the storage at `path`. Throws JetError(NotFound)
    // when `path` is no storage.
    std::vector<StorageEntry> children(const QString& path) const;
    // The bytes of the stream at `path`. Throws JetError(NotFound) when
    // `path` is no stream, JetError(Damaged) when its bytes cannot be read.
    QByteArray stream(const QString& path) const;

    // The layout names in error texts: "MSysAccessStorage" or
    // "MSysAccessObjects".
    static const QString kStorageTableName;
    static const QString kObjectsTableName;
    // The name of the root row of MSysAccessStorage.
    static const QString kRootName;

private:
    struct Node {
        QString name;
        bool isStorage = false;
        std::vector<int> children;
        QByteArray bytes;     // compound file: the stream's bytes
        QByteArray stored;    // MSysAccessStorage: the Lv column as stored in its row
        std::int32_t id = 0;  // MSysAccessStorage: the row's Id
        QString failure;      // not empty: why this stream cannot be read
    };

    explicit AccessStorage(JetDatabase& database);
    void readStorageTable();
    void readCompoundFile();
    QByteArray compoundImage();
    // The node at `path`, or -1.
    int find(const QString& path) const;
    QString place(const QString& path) const;

    JetDatabase& database_;
    Layout layout_ = Layout::None;
    std::vector<Node> nodes_;  // nodes_[0] is the root
};

}  // namespace jet
