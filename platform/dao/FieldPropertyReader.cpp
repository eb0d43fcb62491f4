#include "platform/dao/FieldPropertyReader.h"

#include <string>
#include <utility>

#include "platform/automation/AutomationError.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/FoldedNameIndex.h"
#include "platform/jet/ColumnDefinition.h"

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
    static const std::vector<QString> names(FieldPropertyReader::kBuiltInNames.begin(),
                                            FieldPropertyReader::kBuiltInNames.end());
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

const std::array<QString, FieldPropertyReader::kBuiltInCount> FieldPropertyReader::kBuiltInNames =
    namesOf(std::make_index_sequence<kBuiltInEnd>());

std::size_t FieldPropertyReader::builtIn(const QString& name) {
    return builtInIndex().find(name);
}

void FieldPropertyReader::reset(const jet::JetFormat& format, const jet::ColumnDefinition& column,
                                std::shared_ptr<const jet::PropertyBlob> blob,
                                const QString& tableName, NameMatch& names) {
    static_assert(kBuiltInCount == kBuiltInEnd);
    format_ = &format;
    column_ = &column;
    stored_ = blob->columnProperties(column.name);
    blob_ = std::move(blob);
    tableName_ = &tableName;
    const jet::PropertyBlob& b = *blob_;
    if (names.blob != blob_) {
        // Once per blob: its names against the built-in ones.
        names.builtInOf.resize(b.nameCount());
        for (std::size_t n = 0; n < b.nameCount(); ++n) {
            const std::size_t k = builtIn(b.poolName(n));
            names.builtInOf[n] = k == FoldedNameIndex::kNotFound ? NameMatch::kNotBuiltIn
                                                                 : static_cast<std::uint8_t>(k);
        }
        names.blob = blob_;
    }
    storedFor_.fill(kNone);
    extra_.clear();
    for (std::size_t s = 0; s < stored_.size(); ++s) {
        const std::uint8_t k = names.builtInOf[stored_[s].nameIndex];
        if (k == NameMatch::kNotBuiltIn) {
            extra_.push_back(static_cast<std::uint32_t>(s));
        } else if (storedFor_[k] == kNone) {
            storedFor_[k] = static_cast<std::int32_t>(s);
        }
    }
}

int FieldPropertyReader::typeAt(std::size_t position) const {
    if (position < kBuiltInCount) {
        const int t = kBuiltIns[position].daoType;
        return t == kFieldType ? DaoTypes::fieldType(column_->type) : t;
    }
    return DaoTypes::fieldType(stored_[extra_[position - kBuiltInCount]].type);
}

Variant FieldPropertyReader::storedText(std::size_t builtInPosition) const {
    const std::int32_t s = storedFor_[builtInPosition];
    if (s == kNone) return Variant(QString());
    const jet::JetValue value = blob_->value(stored_[static_cast<std::size_t>(s)]);
    if (value.isNull()) return Variant(QString());
    return DaoTypes::toVariant(value);
}

bool FieldPropertyReader::storedFlag(std::size_t builtInPosition) const {
    const std::int32_t s = storedFor_[builtInPosition];
    if (s == kNone) return false;
    const jet::JetValue value = blob_->value(stored_[static_cast<std::size_t>(s)]);
    return value.kind == jet::JetValue::Kind::Boolean && value.integer != 0;
}

bool FieldPropertyReader::readsStored(std::size_t position) {
    switch (position) {
        case kDefaultValue:
        case kValidationRule:
        case kValidationText:
        case kRequired:
        case kAllowZeroLength:
            return true;
        default:
            return position >= kBuiltInCount;
    }
}

Variant FieldPropertyReader::columnValue(std::size_t position, const jet::JetFormat& format,
                                         const jet::ColumnDefinition& column,
                                         const QString& tableName) {
    if (!kBuiltIns[position].readable) throw automation::AutomationError(text::invalidOperation());
    switch (position) {
        case kAttributes:
            return Variant(DaoTypes::fieldAttributes(column));
        case kCollatingOrder:
            return Variant(column.sortOrder != 0 ? static_cast<int>(column.sortOrder)
                                                 : kDefaultCollatingOrder);
        case kType:
            return Variant(DaoTypes::fieldType(column.type));
        case kName:
        case kSourceField:
            return Variant(column.name);
        case kOrdinalPosition:
            return Variant(static_cast<int>(column.ordinal));
        case kSize:
            return Variant(DaoTypes::fieldSize(column, format));
        case kSourceTable:
            return Variant(tableName);
        case kDataUpdatable:
            return Variant(false);
        default:
            return Variant();
    }
}

Variant FieldPropertyReader::valueAt(std::size_t position) const {
    if (position >= kBuiltInCount) {
        return DaoTypes::toVariant(blob_->value(stored_[extra_[position - kBuiltInCount]]));
    }
    if (!readsStored(position)) {
        return columnValue(position, *format_, *column_, *tableName_);
    }
    switch (position) {
        case kDefaultValue:
        case kValidationRule:
        case kValidationText:
            return storedText(position);
        default:  // Required, AllowZeroLength
            return Variant(storedFlag(position));
    }
}

}  // namespace dao
