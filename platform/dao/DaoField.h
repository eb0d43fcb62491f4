#pragma once

#include <memory>
#include <vector>

#include "platform/dao/DaoPropertyValue.h"
#include "platform/dao/EngineObject.h"
#include "platform/jet/ColumnDefinition.h"
#include "platform/jet/PropertyBlob.h"

namespace dao {

class DaoCollection;

// A Field of a TableDef. Its Properties hold DAO's built-in properties
// first, then the stored ones in their stored order.
class DaoField : public EngineObject {
public:
    DaoField(const jet::ColumnDefinition& column, const std::vector<jet::StoredProperty>& stored,
             const jet::JetFormat& format, const QString& tableName);

    const QString& name() const { return column_.name; }

protected:
    automation::Variant read(const QString& member) override;
    automation::Variant readIndexed(const QString& member,
                                    const automation::Variant& index) override;

private:
    DaoCollection& properties();
    const DaoPropertyValue* builtIn(const QString& name) const;

    jet::ColumnDefinition column_;
    std::vector<DaoPropertyValue> values_;
    std::size_t builtInCount_ = 0;
    std::shared_ptr<DaoCollection> properties_;
};

}  // namespace dao
