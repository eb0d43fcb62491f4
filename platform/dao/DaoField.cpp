#include "platform/dao/DaoField.h"

#include "platform/automation/AutomationError.h"
#include "platform/dao/DaoCollection.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/DaoProperty.h"
#include "platform/dao/DaoTypes.h"

namespace dao {

using automation::Variant;

namespace {

constexpr int kDefaultCollatingOrder = 1033;  // dbSortGeneral

const jet::StoredProperty* find(const std::vector<jet::StoredProperty>& stored, const char* name) {
    for (const jet::StoredProperty& p : stored) {
        if (p.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return &p;
    }
    return nullptr;
}

Variant storedText(const std::vector<jet::StoredProperty>& stored, const char* name) {
    const jet::StoredProperty* p = find(stored, name);
    if (!p || p->value.isNull()) return Variant(QString());
    return DaoTypes::toVariant(p->value);
}

bool storedFlag(const std::vector<jet::StoredProperty>& stored, const char* name) {
    const jet::StoredProperty* p = find(stored, name);
    return p && p->value.kind == jet::JetValue::Kind::Boolean && p->value.integer != 0;
}

}  // namespace

DaoField::DaoField(const jet::ColumnDefinition& column,
                   const std::vector<jet::StoredProperty>& stored, const jet::JetFormat& format,
                   const QString& tableName)
    : column_(column) {
    const int type = DaoTypes::fieldType(column.type);
    auto add = [&](const char* name, int daoType, Variant value, bool readable = true) {
        values_.push_back({QString::fromLatin1(name), daoType, std::move(value), readable});
    };
    const int collating = column.sortOrder != 0 ? column.sortOrder : kDefaultCollatingOrder;
    // The built-in properties, in the order DAO lists them for a table field.
    add("Value", type, Variant(), false);
    add("Attributes", types::kLong, Variant(DaoTypes::fieldAttributes(column)));
    add("CollatingOrder", types::kLong, Variant(collating));
    add("Type", types::kInteger, Variant(type));
    add("Name", types::kText, Variant(column.name));
    add("OrdinalPosition", types::kInteger, Variant(static_cast<int>(column.ordinal)));
    add("Size", types::kLong, Variant(DaoTypes::fieldSize(column, format)));
    add("SourceField", types::kText, Variant(column.name));
    add("SourceTable", types::kText, Variant(tableName));
    add("ValidateOnSet", types::kBoolean, Variant(false), false);
    add("DataUpdatable", types::kBoolean, Variant(false));
    add("ForeignName", types::kText, Variant(QString()), false);
    add("DefaultValue", types::kText, storedText(stored, "DefaultValue"));
    add("ValidationRule", types::kText, storedText(stored, "ValidationRule"));
    add("ValidationText", types::kText, storedText(stored, "ValidationText"));
    add("Required", types::kBoolean, Variant(storedFlag(stored, "Required")));
    add("AllowZeroLength", types::kBoolean, Variant(storedFlag(stored, "AllowZeroLength")));
    add("FieldSize", types::kLong, Variant(), false);
    add("OriginalValue", type, Variant(), false);
    add("VisibleValue", type, Variant(), false);
    builtInCount_ = values_.size();
    for (const jet::StoredProperty& p : stored) {
        bool shadowed = false;
        for (std::size_t k = 0; k < builtInCount_ && !shadowed; ++k) {
            shadowed = values_[k].name.compare(p.name, Qt::CaseInsensitive) == 0;
        }
        if (shadowed) continue;
        values_.push_back(
            {p.name, DaoTypes::fieldType(p.type), DaoTypes::toVariant(p.value), true});
    }
}

const DaoPropertyValue* DaoField::builtIn(const QString& name) const {
    for (std::size_t k = 0; k < builtInCount_; ++k) {
        if (values_[k].name.compare(name, Qt::CaseInsensitive) == 0) return &values_[k];
    }
    return nullptr;
}

DaoCollection& DaoField::properties() {
    if (!properties_) {
        std::vector<QString> names;
        for (const DaoPropertyValue& v : values_) names.push_back(v.name);
        auto values = values_;
        properties_ = std::make_shared<DaoCollection>(
            std::move(names),
            [values](std::size_t k) { return std::make_shared<DaoProperty>(values[k]); },
            text::propertyNotFound());
    }
    return *properties_;
}

Variant DaoField::read(const QString& member) {
    if (named(member, "Properties")) {
        properties();
        return Variant(std::static_pointer_cast<automation::DispatchObject>(properties_));
    }
    if (const DaoPropertyValue* v = builtIn(member)) {
        if (!v->readable) throw automation::AutomationError(text::invalidOperation());
        return v->value;
    }
    notSupported(member);
}

Variant DaoField::readIndexed(const QString& member, const Variant& index) {
    if (named(member, "Properties")) return properties().item(index);
    notSupported(member);
}

}  // namespace dao
