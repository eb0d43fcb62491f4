#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTextStream>
#include <array>
#include <memory>
#include <vector>

#include "schema/SchemaSource.h"

namespace schema {

// A database's structure as `skemvar-cli schema` writes it, read back so
// that it can stand in for the database on either side of a comparison.
//
// Format version 1, one JSON object (UTF-8):
//   "format":   "skemvar-schema/1"
//   "database": the database's name, as the root nodes show it
//   "tables":   the ordinary user tables, in the engine's order:
//               {"name": ..., "fields": [{"name": ...,
//                "properties": {"Type": text, ... the twelve ...}}]}
//   "queries":  the saved select queries' names, in the engine's order
// Format version 2 adds
//   "objects":  the deeper objects (see SchemaObjectsJson)
// Format version 3 adds the VBA project's settings, references and modules
// to "objects". A snapshot of version 1 still reads, its deeper objects
// unknown; one of version 2 reads with its VBA project unknown.
// Where reading the database failed, the snapshot keeps the failure in place
// of what could not be read: a property value as {"error": text} (a null
// value, say), a table's "fields" or the "queries" likewise. Reading the
// snapshot fails with that text at the same question, so a comparison stops
// where it would have stopped on the file. A database whose table names
// cannot be read has no snapshot.
class SchemaSnapshot : public SchemaSource {
public:
    static constexpr int kVersion = 3;
    static constexpr int kOldestVersion = 1;
    // The largest snapshot read (128 MiB): far above any real schema; a
    // database of 32,768 tables with their fields writes well under 100 MB.
    static constexpr qint64 kMaxBytes = qint64{128} << 20;
    static const QString kFormatPrefix;  // "skemvar-schema/"
    // The properties recorded for every field, in this order.
    static constexpr std::size_t kPropertyCount = 12;
    static const std::array<QString, kPropertyCount>& propertyNames();

    // Loads the snapshot in file `path`; fails with SnapshotError naming
    // the file and the place, or the limit for a file larger than kMaxBytes.
    // Names hold any UTF-16 code units: an unpaired surrogate, which has no
    // UTF-8 form, is written as a \uXXXX escape and read back unchanged.
    static std::unique_ptr<SchemaSnapshot> load(const QString& path);
    // The same, from bytes already read; `path` only names them in errors.
    static std::unique_ptr<SchemaSnapshot> parse(const QByteArray& bytes, const QString& path);
    // The same, letting go of the bytes once they are parsed (the largest
    // snapshot then needs its file's size less at its peak).
    static std::unique_ptr<SchemaSnapshot> parse(QByteArray&& bytes, const QString& path);

    // True when the file starts (after a byte-order mark and any white
    // space) with '{': a snapshot rather than a database file, which starts
    // with a binary header.
    static bool looksLikeSnapshot(const QString& path);

    // Writes the snapshot of `db`. Failures of a field list, of the query
    // list or of a property value are recorded; a failure to read the table
    // names passes to the caller before anything is written.
    static void write(SchemaSource& db, QTextStream& out);

    void GetTableNames(StringList& list, std::int64_t attributeMask) override;
    void GetFieldNames(StringList& list, const QString& tableName) override;
    QString GetFieldProperty(const QString& tableName, const QString& fieldName,
                             const QString& propertyName) override;
    void GetQueryNames(StringList& list, std::int64_t typeMask) override;
    void GetObjects(ObjectKinds kinds, SchemaObjects& out) override;

private:
    // A text read, or the failure that reading it gave.
    struct Entry {
        QString text;
        bool failed = false;
    };
    struct Table {
        QString name;
        Entry fieldsFailure;  // failed: the field list could not be read
        std::vector<QString> fields;
        std::vector<std::array<Entry, kPropertyCount>> properties;
        mutable QHash<QString, std::size_t> fieldIndex;  // folded name -> first position
    };

    SchemaSnapshot() = default;

    const Table& table(const QString& name);
    std::size_t field(const Table& t, const QString& name) const;
    static std::size_t findName(const std::vector<QString>& names,
                                QHash<QString, std::size_t>& index, const QString& name);

    std::vector<Table> tables_;
    std::vector<QString> tableNames_;
    QHash<QString, std::size_t> tableIndex_;
    Entry queriesFailure_;
    std::vector<QString> queries_;
    SchemaObjects objects_;  // none read for version 1
    const Table* lastTable_ = nullptr;
    const Table* lastFieldTable_ = nullptr;
    std::size_t lastField_ = 0;
};

}  // namespace schema
