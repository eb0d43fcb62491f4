#include "platform/dao/DaoField.h"

#include "platform/dao/DaoProperties.h"
#include "platform/jet/ColumnDefinition.h"
#include "platform/jet/DatabaseHeader.h"
#include "platform/jet/JetDatabase.h"

namespace dao {

using automation::Variant;

DaoField::DaoField(std::shared_ptr<jet::JetDatabase> database, const jet::CatalogEntry& entry,
                   const jet::ColumnDefinition& column,
                   std::shared_ptr<DaoProperties::Recent> recent)
    : database_(std::move(database)), entry_(entry), column_(column), recent_(std::move(recent)) {}

QString DaoField::openedName() const {
    return database_->fileName();
}

DaoProperties& DaoField::loadedProperties() {
    if (!properties_) {
        properties_ = automation::makeObject<DaoProperties>(
            database_, column_, database_->properties(entry_), entry_.name, recent_);
    }
    return *properties_;
}

Variant DaoField::read(const QString& member) {
    if (named(member, u"Properties")) {
        loadedProperties();
        return Variant(properties_);
    }
    const std::size_t k = DaoProperties::builtIn(member);
    if (k != FoldedNameIndex::kNotFound) {
        if (FieldPropertyReader::readsStored(k)) return loadedProperties().valueAt(k);
        return FieldPropertyReader::columnValue(k, database_->header().format(), column_,
                                                entry_.name);
    }
    notSupported(member);
}

Variant DaoField::readIndexed(const QString& member, const Variant& index) {
    if (named(member, u"Properties")) return loadedProperties().item(index);
    notSupported(member);
}

}  // namespace dao
