#pragma once

#include <memory>
#include <vector>

#include "platform/dao/DaoProperties.h"
#include "platform/dao/EngineObject.h"

namespace jet {
class JetDatabase;
struct CatalogEntry;
struct ColumnDefinition;
}  // namespace jet

namespace dao {

// A Field of a TableDef. Its built-in properties can be read as members;
// Properties lists them first, then the stored ones in their stored order.
// The table's stored properties are read from the file when a field of it
// first needs them, not when its fields are listed: listing names reads no
// property blob.
class DaoField : public EngineObject {
public:
    // `entry` and `column` belong to `database` and live as long as it.
    // `recent` is shared by the fields of a table.
    DaoField(std::shared_ptr<jet::JetDatabase> database, const jet::CatalogEntry& entry,
             const jet::ColumnDefinition& column, std::shared_ptr<DaoProperties::Recent> recent);

protected:
    automation::Variant read(const QString& member) override;
    automation::Variant readIndexed(const QString& member,
                                    const automation::Variant& index) override;
    QString openedName() const override;

private:
    DaoProperties& loadedProperties();

    std::shared_ptr<jet::JetDatabase> database_;
    const jet::CatalogEntry& entry_;
    const jet::ColumnDefinition& column_;
    std::shared_ptr<DaoProperties::Recent> recent_;
    automation::Ref<DaoProperties> properties_;
};

}  // namespace dao
