#include "platform/dao/DaoProperties.h"

#include <string>
#include <utility>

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
    const char16_t* name;
    int daoType;
    bool readable;  // false: reading Value fails with "Invalid operation."
};

constexpr BuiltInProperty kBuiltIns[kBuiltInEnd] = {
    {u"Value", kFieldType, false},
    {u"Attributes", types::kLong, true},
    {u"CollatingOrder", types::kLong, true},
    {u"Type", types::kInteger, true},
    {u"Name", types::kText, true},
    {u"OrdinalPosition", types::kInteger, true},
    {u"Size", types::kLong, true},
    {u"SourceField", types::kText, true},
    {u"SourceTable", types::kText, true},
    {u"ValidateOnSet", types::kBoolean, false},
    {u"DataUpdatable", types::kBoolean, true},
    {u"ForeignName", types::kText, false},
    {u"DefaultValue", types::kText, true},
    {u"ValidationRule", types::kText, true},
    {u"ValidationText", types::kText, true},
    {u"Required", types::kBoolean, true},
    {u"AllowZeroLength", types::kBoolean, true},
    {u"FieldSize", types::kLong, false},
    {u"OriginalValue", kFieldType, false},
    {u"VisibleValue", kFieldType, false},
};

template <std::size_t... K>
std::array<QString, kBuiltInEnd> namesOf(std::index_sequence<K...>) {
    return {QString::fromRawData(reinterpret_cast<const QChar*>(kBuiltIns[K].name),
                                 std::char_traits<char16_t>::length(kBuiltIns[K].name))...};
}

const std::vector<QString>& builtInNames() {
    static const std::vector<QString> names(DaoProperties::kBuiltInNames.begin(),
                                            DaoProperties::kBuiltInNames.end());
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
                             const jet::ColumnDefinition& column, const jet::PropertyBlob& blob,
                             std::span<const jet::StoredProperty> stored, QString tableName,
                             std::shared_ptr<Recent> recent)
    : database_(std::move(database)),
      column_(column),
      blob_(blob),
      stored_(stored),
      tableName_(std::move(tableName)),
      recent_(std::move(recent)) {
    static_assert(kBuiltInCount == kBuiltInEnd);
    storedFor_.fill(kNone);
    if (!recent_->namesMatched) {
        // Once per table: the blob's names against the built-in ones.
        recent_->builtInOfName.resize(blob_.nameCount());
        for (std::size_t n = 0; n < blob_.nameCount(); ++n) {
            const std::size_t k = builtIn(blob_.poolName(n));
            recent_->builtInOfName[n] = k == FoldedNameIndex::kNotFound
                                            ? Recent::kNotBuiltIn
                                            : static_cast<std::uint8_t>(k);
        }
        recent_->namesMatched = true;
    }
    extra_.reserve(stored_.size());
    for (std::size_t s = 0; s < stored_.size(); ++s) {
        const std::uint8_t k = recent_->builtInOfName[stored_[s].nameIndex];
        if (k == Recent::kNotBuiltIn) {
            extra_.push_back(static_cast<std::uint32_t>(s));
        } else if (storedFor_[k] == kNone) {
            storedFor_[k] = static_cast<std::int32_t>(s);
        }
    }
}

DaoProperties::~DaoProperties() {
    if (recent_->last == this) recent_->last = nullptr;
}

const std::array<QString, DaoProperties::kBuiltInCount> DaoProperties::kBuiltInNames =
    namesOf(std::make_index_sequence<kBuiltInEnd>());

const QString& DaoProperties::storedName(std::size_t position) const {
    return blob_.name(stored_[extra_[position - kBuiltInCount]]);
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
    const jet::JetValue value = blob_.value(stored_[static_cast<std::size_t>(s)]);
    if (value.isNull()) return Variant(QString());
    return DaoTypes::toVariant(value);
}

bool DaoProperties::storedFlag(std::size_t builtInPosition) const {
    const std::int32_t s = storedFor_[builtInPosition];
    if (s == kNone) return false;
    const jet::JetValue value = blob_.value(stored_[static_cast<std::size_t>(s)]);
    return value.kind == jet::JetValue::Kind::Boolean && value.integer != 0;
}

Variant DaoProperties::valueAt(std::size_t position) const {
    if (position >= kBuiltInCount) {
        return DaoTypes::toVariant(blob_.value(stored_[extra_[position - kBuiltInCount]]));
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

std::size_t DaoProperties::positionOf(const Variant& index) {
    if (index.kind() == Variant::Kind::Text) {
        if (!index_.built()) {
            for (std::size_t k = 0; k < count(); ++k) names_.push_back(nameAt(k));
            index_.build(names_);
        }
        const std::size_t k = index_.find(index.text());
        if (k != FoldedNameIndex::kNotFound) return k;
    } else {
        const std::int64_t n = index.toInt();
        if (n >= 0 && static_cast<std::uint64_t>(n) < count()) return static_cast<std::size_t>(n);
    }
    throw automation::AutomationError(text::propertyNotFound());
}

Variant DaoProperties::itemOtherwise(const Variant& index) {
    const std::size_t position = positionOf(index);
    if (items_.empty()) makeItems();
    return Variant(automation::Ref<DaoProperty>(&items_[position]));
}

void DaoProperties::makeItems() {
    items_.reserve(count());
    for (std::size_t k = 0; k < count(); ++k) items_.emplace_back(*this, k);
    if (DaoProperties* previous = recent_->last; previous != this) {
        recent_->last = this;
        if (previous && previous->itemRefs_ == 0) previous->dropItems();
    }
}

void DaoProperties::dropItems() {
    std::vector<DaoProperty>().swap(items_);
}

void DaoProperties::lastItemReleased() {
    if (recent_->last != this) dropItems();
    release();
}

Variant DaoProperties::get(const QString& member) {
    if (named(member, u"Count")) return Variant(static_cast<std::int64_t>(count()));
    notSupported(member);
}

Variant DaoProperties::getIndexed(const QString& member, const Variant& index) {
    if (named(member, u"Item")) return item(index);
    notSupported(member);
}

Variant DaoProperties::call(const QString& member, const std::vector<Variant>& args) {
    if (named(member, u"Item")) {
        expectArgs(member, args, 1, 1);
        return item(args[0]);
    }
    notSupported(member);
}

}  // namespace dao
