#include "platform/dao/DaoField.h"

#include "platform/dao/DaoProperties.h"

namespace dao {

using automation::Variant;

DaoField::DaoField(std::shared_ptr<jet::JetDatabase> database, const jet::ColumnDefinition& column,
                   const jet::PropertyBlob& blob, std::span<const jet::StoredProperty> stored,
                   const QString& tableName, std::shared_ptr<DaoProperties::Recent> recent)
    : properties_(automation::makeObject<DaoProperties>(std::move(database), column, blob, stored,
                                                        tableName, std::move(recent))) {}

Variant DaoField::get(const QString& member) {
    if (named(member, u"Properties")) {
        return Variant(properties_);
    }
    const std::size_t k = DaoProperties::builtIn(member);
    if (k != FoldedNameIndex::kNotFound) return properties_->valueAt(k);
    notSupported(member);
}

Variant DaoField::getIndexed(const QString& member, const Variant& index) {
    if (named(member, u"Properties")) return properties_->item(index);
    notSupported(member);
}

}  // namespace dao
