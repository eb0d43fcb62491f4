#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/dao/FieldPropertyReader.h"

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
class DaoFieldLookup {
public:
    // Finds the field of that table in `database`. Returns the reader of
    // its properties when the engine's typed objects answer, null when
    // field() is to be read late-bound. A failure of the lookup passes
    // unchanged and forgets nothing.
    const dao::FieldPropertyReader* find(const automation::Variant& database,
                                         const QString& tableName, const QString& fieldName);
    // The field found late-bound, when find() gave no reader.
    const automation::Variant& field() const { return field_; }

    // The scan of GetPropertyValue over the typed properties: the first
    // property named exactly `name` whose value has non-empty text gives
    // that text; none gives empty text. Values are read, and fail, only
    // where the late-bound scan reads them. Which positions can bear the
    // name is worked out once per name, and for stored names once per
    // table, so that the scan itself compares small integers.
    QString read(const dao::FieldPropertyReader& properties, const QString& name);

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kMaxNames = 64;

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
    dao::FieldPropertyReader reader_;
    dao::FieldPropertyReader::NameMatch poolNames_;
    std::vector<Name> names_;
    std::size_t next_ = 0;  // the name likely asked for next
};

}  // namespace schema
