#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/jet/CatalogEntry.h"
#include "platform/jet/IndexDefinition.h"
#include "platform/jet/JetError.h"
#include "platform/jet/PropertyBlob.h"
#include "platform/jet/RelationshipDefinition.h"
#include "platform/jet/TableDefinition.h"

namespace jet {

class AccessStorage;
class PageChannel;
class PageSource;
class TextDecoder;
class DatabaseHeader;
class RowDecoder;

// One open database, read-only. The catalog is read once at open; table
// definitions are read on first use and kept. Property blobs, the bulk of
// what the engine reads, are read when asked for and only the last few are
// kept: a reader that holds one keeps it alive, and memory does not grow
// with the number of tables.
class JetDatabase {
public:
    // Opens the file read-only and checks the password (empty = none
    // given). Throws JetError: FileNotFound, NotReadable, NotAFile,
    // UnknownFormat, Encrypted, WrongPassword ("Not a valid password.") or
    // Damaged.
    static std::shared_ptr<JetDatabase> openFile(const QString& path, const QString& password);
    JetDatabase(std::unique_ptr<PageSource> source, const QString& password);
    ~JetDatabase();
    JetDatabase(const JetDatabase&) = delete;
    JetDatabase& operator=(const JetDatabase&) = delete;

    QString fileName() const;
    const DatabaseHeader& header() const;
    const std::vector<CatalogEntry>& catalog() const { return catalog_; }
    // Tables (local and linked) and queries, in catalog order.
    std::vector<const CatalogEntry*> tables() const;
    std::vector<const CatalogEntry*> queries() const;

    // The definition of a local table or ODBC link.
    const TableDefinition& tableDefinition(const CatalogEntry& entry);
    std::shared_ptr<const PropertyBlob> properties(const CatalogEntry& entry);
    // The bytes of the entry's LvExtra (see CatalogEntry::lvExtra), read
    // anew on each call; empty when it has none.
    QByteArray extra(const CatalogEntry& entry);
    // The logical indexes of a local table or ODBC link, in definition
    // order, read anew on each call.
    std::vector<IndexDefinition> indexes(const CatalogEntry& entry);
    // The relationships of MSysRelationships (none when the file has no
    // such table), read anew on each call.
    std::vector<RelationshipDefinition> relationships();
    // Every live row of a local table, decoded on demand.
    void forEachRow(const CatalogEntry& entry, const std::function<void(const RowDecoder&)>& visit);
    // A long value (memo, OLE object) from the bytes stored in its row
    // (RowDecoder::raw); `what` names the column and row in errors.
    QByteArray longValue(const QByteArray& stored, const QString& what);
    // A local table of the catalog by name, letter case aside; null when
    // the file has none.
    const CatalogEntry* localTable(const QString& name) const;
    // The query type of DAO's QueryDefTypeEnum.
    std::int32_t queryType(const CatalogEntry& entry) const;
    // Access's storage tree (AccessStorage::open), read when first asked
    // for and kept: forms, reports, macros and the VBA project share it.
    // A tree that cannot be read throws the same JetError each time.
    const AccessStorage& storageTree();

private:
    void readCatalog();
    // Runs a read of the file and turns its outcome into a read error when
    // the file could not be read meanwhile.
    template <typename Read>
    auto checked(Read&& read);

    std::unique_ptr<PageChannel> channel_;
    std::unique_ptr<TextDecoder> text_;
    std::vector<CatalogEntry> catalog_;
    std::map<std::int32_t, TableDefinition> definitions_;
    // The property blobs read last, the newest first.
    static constexpr std::size_t kKeptPropertyBlobs = 8;
    std::vector<std::pair<std::int32_t, std::shared_ptr<const PropertyBlob>>> properties_;
    std::unique_ptr<AccessStorage> storageTree_;
    std::optional<JetError> storageTreeFailure_;
};

}  // namespace jet
