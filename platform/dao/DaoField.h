#pragma once

#include <memory>
#include <vector>

#include "platform/dao/EngineObject.h"

namespace jet {
class JetDatabase;
struct ColumnDefinition;
struct StoredProperty;
}  // namespace jet

namespace dao {

class DaoProperties;

// A Field of a TableDef. Its built-in properties can be read as members;
// Properties lists them first, then the stored ones in their stored order.
class DaoField : public EngineObject {
public:
    // `column` and `stored` belong to `database` and live as long as it.
    // `recent` holds the Property objects made last among the table's fields.
    DaoField(std::shared_ptr<jet::JetDatabase> database, const jet::ColumnDefinition& column,
             const std::vector<jet::StoredProperty>& stored, const QString& tableName,
             std::weak_ptr<std::shared_ptr<void>> recent);

protected:
    automation::Variant read(const QString& member) override;
    automation::Variant readIndexed(const QString& member,
                                    const automation::Variant& index) override;

private:
    std::shared_ptr<DaoProperties> properties_;
};

}  // namespace dao
