#pragma once

#include <memory>

#include "platform/dao/EngineObject.h"

namespace jet {
class JetDatabase;
struct CatalogEntry;
}  // namespace jet

namespace dao {

class DaoCollection;

// A TableDef: Name, Attributes, Connect, SourceTableName and the Fields in
// the table's design order.
class DaoTableDef : public EngineObject {
public:
    // `entry` lives as long as `database`.
    DaoTableDef(std::shared_ptr<jet::JetDatabase> database, const jet::CatalogEntry& entry);

    // TableDefAttributeEnum bits of a catalog entry.
    static std::int64_t attributes(const jet::CatalogEntry& entry);

protected:
    automation::Variant read(const QString& member) override;
    automation::Variant readIndexed(const QString& member,
                                    const automation::Variant& index) override;
    QString openedName() const override;

private:
    DaoCollection& fields();

    std::shared_ptr<jet::JetDatabase> database_;
    const jet::CatalogEntry& entry_;
    std::shared_ptr<DaoCollection> fields_;
    // The Property objects made last among the fields' properties.
    std::shared_ptr<std::shared_ptr<void>> recentPropertyObjects_ =
        std::make_shared<std::shared_ptr<void>>();
};

}  // namespace dao
