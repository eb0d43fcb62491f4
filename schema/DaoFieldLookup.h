#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "platform/automation/Variant.h"

namespace dao {
class DaoProperties;
}
namespace jet {
class PropertyBlob;
}

namespace schema {

// The field a TDB read a property of last, found by the late-bound lookup
// `TableDefs(table).Fields(field)` and kept, with its table, while the same
// table, field and Database are asked for again. When the field is one of the DAO engine's
// own, its property collection is read through the engine's typed objects,
// which give the same names and values, in the same order, as its
// late-bound members do.
class DaoFieldLookup {
public:
    // The field of that table in `database`; a failure of the late-bound
    // lookup passes unchanged and forgets nothing.
    const automation::Variant& field(const automation::Variant& database, const QString& tableName,
                                     const QString& fieldName);
    // The property collection of the field found last, when the DAO engine
    // made it; null otherwise.
    dao::DaoProperties* properties() const { return properties_; }

    // The scan of GetPropertyValue over the engine's typed collection: the
    // first property named exactly `name` whose value has non-empty text
    // gives that text; none gives empty text. Values are read, and fail,
    // only where the late-bound scan reads them. Which positions can bear
    // the name is worked out once per name, and for stored names once per
    // table, so that the scan itself compares small integers.
    QString read(dao::DaoProperties& properties, const QString& name);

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
        const jet::PropertyBlob* poolOf = nullptr;
    };

    Name* nameFor(const QString& name);

    // The Database, its TableDefs(tableName_) and that table's
    // Fields(fieldName_), while known.
    automation::ObjectRef database_;
    QString tableName_;
    automation::Variant table_;
    bool tableKnown_ = false;
    QString fieldName_;
    automation::Variant field_;
    bool fieldKnown_ = false;
    dao::DaoProperties* properties_ = nullptr;
    std::vector<Name> names_;
    std::size_t next_ = 0;  // the name likely asked for next
};

}  // namespace schema
