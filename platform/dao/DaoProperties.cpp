#include "platform/dao/DaoProperties.h"

#include "platform/automation/AutomationError.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/DaoTypes.h"
#include "platform/jet/DatabaseHeader.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/PropertyBlob.h"

namespace dao {

using automation::Variant;

namespace {

constexpr int kDefaultCollatingOrder = 1033;  // dbSortGeneral
constexpr int kFieldType = -1;                // the property has the field's own type

// The built-in properties, in the order DAO lists them for a table field.
enum BuiltIn : std::size_t {
    kValue,
    kAttributes,
    kCollatingOrder,
    kType,
    kName,
    kOrdinalPosition,
    kSize,
    kSourceField,
    kSourceTable,
    kValidateOnSet,
    kDataUpdatable,
    kForeignName,
    kDefaultValue,
    kValidationRule,
    kValidationText,
    kRequired,
    kAllowZeroLength,
    kFieldSize,
    kOriginalValue,
    kVisibleValue,
    kBuiltInEnd
};

struct BuiltInProperty {
    const char* name;
    int daoType;
    bool readable;  // false: reading Value fails with "Invalid operation."
};

constexpr BuiltInProperty kBuiltIns[kBuiltInEnd] = {
    {"Value", kFieldType, false},
    {"Attributes", types::kLong, true},
    {"CollatingOrder", types::kLong, true},
    {"Type", types::kInteger, true},
    {"Name", types::kText, true},
    {"OrdinalPosition", types::kInteger, true},
    {"Size", types::kLong, true},
    {"SourceField", types::kText, true},
    {"SourceTable", types::kText, true},
    {"ValidateOnSet", types::kBoolean, false},
    {"DataUpdatable", types::kBoolean, true},
    {"ForeignName", types::kText, false},
    {"DefaultValue", types::kText, true},
    {"ValidationRule", types::kText, true},
    {"ValidationText", types::kText, true},
    {"Required", types::kBoolean, true},
    {"AllowZeroLength", types::kBoolean, true},
    {"FieldSize", types::kLong, false},
    {"OriginalValue", kFieldType, false},
    {"VisibleValue", kFieldType, false},
};

// The names as shared texts, so that reading a name copies nothing.
const std::vector<QString>& builtInNames() {
    static const std::vector<QString> names = [] {
        std::vector<QString> out;
        for (const BuiltInProperty& p : kBuiltIns) out.push_back(QString::fromLatin1(p.name));
        return out;
    }();
    return names;
}

const FoldedNameIndex& builtInIndex() {
    static const FoldedNameIndex index = [] {
        FoldedNameIndex i;
        i.build(builtInNames());
        return i;
    }();
    return index;
}

}  // namespace

std::size_t DaoProperties::builtIn(const QString& name) {
    return builtInIndex().find(name);
}

DaoProperties::DaoProperties(std::shared_ptr<jet::JetDatabase> database,
                             const jet::ColumnDefinition& column,
                             const std::vector<jet::StoredProperty>& stored, QString tableName)
    : database_(std::move(database)),
      column_(column),
      stored_(stored),
      tableName_(std::move(tableName)) {
    static_assert(kBuiltInCount == kBuiltInEnd);
    storedFor_.fill(kNone);
    for (std::size_t s = 0; s < stored_.size(); ++s) {
        const std::size_t k = builtIn(stored_[s].name);
        if (k == FoldedNameIndex::kNotFound) {
            extra_.push_back(static_cast<std::uint32_t>(s));
        } else if (storedFor_[k] == kNone) {
            storedFor_[k] = static_cast<std::int32_t>(s);
        }
    }
    const std::size_t n = count();
    objects_.reserve(n);
    for (std::size_t k = 0; k < n; ++k) objects_.emplace_back(*this, k);
}

const QString& DaoProperties::nameAt(std::size_t position) const {
    if (position < kBuiltInCount) return builtInNames()[position];
    return stored_[extra_[position - kBuiltInCount]].name;
}

int DaoProperties::typeAt(std::size_t position) const {
    if (position < kBuiltInCount) {
        const int t = kBuiltIns[position].daoType;
        return t == kFieldType ? DaoTypes::fieldType(column_.type) : t;
    }
    return DaoTypes::fieldType(stored_[extra_[position - kBuiltInCount]].type);
}

Variant DaoProperties::storedText(std::size_t builtInPosition) const {
    const std::int32_t s = storedFor_[builtInPosition];
    if (s == kNone) return Variant(QString());
    const jet::StoredProperty& p = stored_[static_cast<std::size_t>(s)];
    if (p.value.isNull()) return Variant(QString());
    return DaoTypes::toVariant(p.value);
}

bool DaoProperties::storedFlag(std::size_t builtInPosition) const {
    const std::int32_t s = storedFor_[builtInPosition];
    if (s == kNone) return false;
    const jet::StoredProperty& p = stored_[static_cast<std::size_t>(s)];
    return p.value.kind == jet::JetValue::Kind::Boolean && p.value.integer != 0;
}

Variant DaoProperties::valueAt(std::size_t position) const {
    if (position >= kBuiltInCount) {
        return DaoTypes::toVariant(stored_[extra_[position - kBuiltInCount]].value);
    }
    if (!kBuiltIns[position].readable) throw automation::AutomationError(text::invalidOperation());
    switch (position) {
        case kAttributes:
            return Variant(DaoTypes::fieldAttributes(column_));
        case kCollatingOrder:
            return Variant(column_.sortOrder != 0 ? static_cast<int>(column_.sortOrder)
                                                  : kDefaultCollatingOrder);
        case kType:
            return Variant(DaoTypes::fieldType(column_.type));
        case kName:
        case kSourceField:
            return Variant(column_.name);
        case kOrdinalPosition:
            return Variant(static_cast<int>(column_.ordinal));
        case kSize:
            return Variant(DaoTypes::fieldSize(column_, database_->header().format()));
        case kSourceTable:
            return Variant(tableName_);
        case kDataUpdatable:
            return Variant(false);
        case kDefaultValue:
        case kValidationRule:
        case kValidationText:
            return storedText(position);
        case kRequired:
        case kAllowZeroLength:
            return Variant(storedFlag(position));
        default:
            return Variant();
    }
}

Variant DaoProperties::item(const Variant& index) {
    std::size_t position = count();
    if (index.kind() == Variant::Kind::Text) {
        if (!index_.built()) {
            for (std::size_t k = 0; k < count(); ++k) names_.push_back(nameAt(k));
            index_.build(names_);
        }
        const std::size_t k = index_.find(index.toText());
        if (k != FoldedNameIndex::kNotFound) position = k;
    } else {
        const std::int64_t n = index.toInt();
        if (n >= 0 && static_cast<std::uint64_t>(n) < count())
            position = static_cast<std::size_t>(n);
    }
    if (position >= count()) throw automation::AutomationError(text::propertyNotFound());
    // The Property object shares the collection's lifetime.
    return Variant(automation::ObjectRef(shared_from_this(), &objects_[position]));
}

Variant DaoProperties::read(const QString& member) {
    if (named(member, "Count")) return Variant(static_cast<std::int64_t>(count()));
    notSupported(member);
}

Variant DaoProperties::readIndexed(const QString& member, const Variant& index) {
    if (named(member, "Item")) return item(index);
    notSupported(member);
}

Variant DaoProperties::invoke(const QString& member, const std::vector<Variant>& args) {
    if (named(member, "Item")) {
        expectArgs(member, args, 1, 1);
        return item(args[0]);
    }
    notSupported(member);
}

}  // namespace dao
