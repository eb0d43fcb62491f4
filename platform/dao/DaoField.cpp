#include "platform/dao/DaoField.h"

#include "platform/dao/DaoProperties.h"

namespace dao {

using automation::Variant;

DaoField::DaoField(std::shared_ptr<jet::JetDatabase> database, const jet::ColumnDefinition& column,
                   const std::vector<jet::StoredProperty>& stored, const QString& tableName,
                   std::weak_ptr<std::shared_ptr<void>> recent)
    : properties_(std::make_shared<DaoProperties>(std::move(database), column, stored, tableName,
                                                  std::move(recent))) {}

Variant DaoField::read(const QString& member) {
    if (named(member, "Properties")) {
        return Variant(std::static_pointer_cast<automation::DispatchObject>(properties_));
    }
    const std::size_t k = DaoProperties::builtIn(member);
    if (k != FoldedNameIndex::kNotFound) return properties_->valueAt(k);
    notSupported(member);
}

Variant DaoField::readIndexed(const QString& member, const Variant& index) {
    if (named(member, "Properties")) return DaoProperties::item(properties_, index);
    notSupported(member);
}

}  // namespace dao
