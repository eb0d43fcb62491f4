#pragma once

#include <memory>
#include <vector>

#include "platform/automation/DispatchObject.h"
#include "platform/dao/DaoProperties.h"

namespace jet {
class JetDatabase;
struct ColumnDefinition;
class PropertyBlob;
struct StoredProperty;
}  // namespace jet

namespace dao {

// A Field of a TableDef. Its built-in properties can be read as members;
// Properties lists them first, then the stored ones in their stored order.
class DaoField : public automation::DispatchObject {
public:
    // `column` and `stored` belong to `database` and live as long as it.
    // `recent` is shared by the fields of a table.
    DaoField(std::shared_ptr<jet::JetDatabase> database, const jet::ColumnDefinition& column,
             const jet::PropertyBlob& blob, std::span<const jet::StoredProperty> stored,
             const QString& tableName, std::shared_ptr<DaoProperties::Recent> recent);

    // Members read what the database loaded already: none reaches the
    // file, so none has an engine failure to report.
    automation::Variant get(const QString& member) override;
    automation::Variant getIndexed(const QString& member,
                                   const automation::Variant& index) override;

    // The Properties collection, as the engine's own typed object.
    DaoProperties& properties() const { return *properties_; }

private:
    automation::Ref<DaoProperties> properties_;
};

}  // namespace dao
