#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/dao/FieldPropertyReader.h"
#include "schema/FingerprintBlocks.h"
#include "schema/TextFingerprint.h"

namespace dao {
class DaoTableDef;
}
namespace jet {
class PropertyBlob;
}

namespace schema {

// The field a TDB read a property of last, found as the late-bound lookup
// `TableDefs(table).Fields(field)` finds it, and kept, with its table,
// while the same table, field and Database are asked for again. When the
// table is one of the DAO engine's own, the field's properties are read
// through the engine's typed objects, which give the same names and values,
// in the same order, and fail with the same texts, as its late-bound
// members do, without making an object per field.
//
// Of each text read through the typed objects a fingerprint is kept for the
// open database, so that a comparison can tell that two databases give the
// same text for a property without reading and decoding it again.
class DaoFieldLookup {
public:
    DaoFieldLookup();
    ~DaoFieldLookup();
    DaoFieldLookup(const DaoFieldLookup&) = delete;
    DaoFieldLookup& operator=(const DaoFieldLookup&) = delete;

    // Finds the field of that table in `database`. True when the engine's
    // typed objects answer and read() reads the field's properties; false
    // when field() is to be read late-bound. A failure of the lookup passes
    // unchanged and forgets nothing.
    bool find(const automation::Variant& database, const QString& tableName,
              const QString& fieldName);
    // The field found late-bound, when find() gave false.
    const automation::Variant& field() const { return field_; }

    // After find() gave true: the scan of GetPropertyValue over the typed
    // properties of the field. The first property named exactly `name`
    // whose value has non-empty text gives that text; none gives empty
    // text. Values are read, and fail, only where the late-bound scan reads
    // them. Which positions can bear the name is worked out once per name,
    // and for stored names once per table, so that the scan itself compares
    // small integers.
    QString read(const QString& name);

    // The fingerprints of the texts read() gave for those properties of
    // that field, where they were read and kept, into `known` (one per
    // name); entries for the others (never read, or the read failed) are
    // left as they are. Reads no property and never fails.
    void known(const automation::Variant& database, const QString& tableName,
               const QString& fieldName, std::span<const QString* const> names,
               std::span<TextFingerprint> known);

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kMaxNames = 64;
    // Fingerprints are kept for the first names asked for, the ones the
    // comparison asks for over and over.
    static constexpr std::size_t kKeptNames = 12;

    // A property name asked for.
    struct Name {
        QString text;
        std::size_t builtIn;  // the built-in position of that exact name, or kNone
        // The positions in the current blob's name pool that hold exactly
        // this name, once worked out for that blob.
        std::vector<std::uint16_t> pool;
        std::shared_ptr<const jet::PropertyBlob> poolOf;  // held: no other blob takes its address
    };

    Name* nameFor(const QString& name);
    QString scan(const dao::FieldPropertyReader& properties, Name* known, const QString& name);
    void forgetDatabase();
    // The kept fingerprint of the current field and name slot, made room
    // for when `make`; null when there is none.
    TextFingerprint* print(std::size_t nameSlot, bool make);

    // The Database, its TableDefs(tableName_) and that table's field
    // fieldName_, while known.
    automation::ObjectRef database_;
    QString tableName_;
    automation::Variant table_;
    dao::DaoTableDef* typedTable_ = nullptr;  // table_, when the engine's own
    bool tableKnown_ = false;
    QString fieldName_;
    automation::Variant field_;
    bool fieldKnown_ = false;
    std::size_t position_ = 0;  // of the field in typedTable_'s Fields
    // The reader, pointed at the field at readerPosition_ of typedTable_
    // once a property of it is read.
    dao::FieldPropertyReader reader_;
    bool readerSet_ = false;
    std::size_t readerPosition_ = 0;
    dao::FieldPropertyReader::NameMatch poolNames_;
    std::vector<Name> names_;
    std::size_t next_ = 0;  // the name likely asked for next

    // Per table of the database: its fields' fingerprints, kKeptNames a
    // field, in blocks the system may back with large pages.
    std::unordered_map<const dao::DaoTableDef*, TextFingerprint*> prints_;
    TextFingerprint* tablePrints_ = nullptr;  // of typedTable_, once made
    bool tablePrintsLooked_ = false;
    FingerprintBlocks blocks_;
};

}  // namespace schema
