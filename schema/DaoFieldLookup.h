#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/dao/FieldPropertyReader.h"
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
// Of the texts read through the typed objects a fingerprint is kept per
// field of the open database, so that a comparison can tell that two
// databases give the same texts for a field's properties without reading
// and decoding them again.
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

    // The fingerprint of the texts read() gave for exactly those
    // properties of that field; unknown unless each was read and kept, and
    // no other. Reads no property and never fails.
    TextFingerprint known(const automation::Variant& database, const QString& tableName,
                          const QString& fieldName, std::span<const QString* const> names);

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kMaxNames = 64;
    // Fingerprints are kept for the first names asked for, the ones the
    // comparison asks for over and over.
    static constexpr std::size_t kKeptNames = 12;

    // Per field: the sum of the fingerprints of the texts read, each under
    // its name, and which of the kept names they were.
    struct FieldPrint {
        TextFingerprint sum;
        std::uint32_t read = 0;
    };

    // A property name asked for.
    struct Name {
        QString text;
        TextFingerprint print;  // of text
        std::size_t builtIn;    // the built-in position of that exact name, or kNone
        // The positions in the current blob's name pool that hold exactly
        // this name, once worked out for that blob.
        std::vector<std::uint16_t> pool;
        std::shared_ptr<const jet::PropertyBlob> poolOf;  // held: no other blob takes its address
    };

    Name* nameFor(const QString& name);
    QString scan(const dao::FieldPropertyReader& properties, Name* known, const QString& name);
    void forgetDatabase();
    // The kept fingerprint of the current field, made room for when
    // `make`; null when there is none.
    FieldPrint* print(bool make);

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
    // The names known() was last asked for, and which kept names they are
    // (kNotKept: one is not kept).
    static constexpr std::uint32_t kNotKept = ~std::uint32_t{0};
    std::vector<QString> askedNames_;
    std::uint32_t askedMask_ = kNotKept;

    // Per table of the database: its fields' fingerprints.
    std::unordered_map<const dao::DaoTableDef*, std::vector<FieldPrint>> prints_;
    std::vector<FieldPrint>* tablePrints_ = nullptr;  // of typedTable_, once made
    bool tablePrintsLooked_ = false;
};

}  // namespace schema
