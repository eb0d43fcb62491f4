#pragma once

#include <memory>

#include "platform/dao/DaoCollection.h"
#include "platform/dao/EngineObject.h"

namespace jet {
class JetDatabase;
struct CatalogEntry;
}  // namespace jet

namespace dao {

// An ADOX Table: Name, Type and Columns (each with a Name), the columns in
// name order as ADOX lists them.
class AdoxTable : public EngineObject {
public:
    AdoxTable(std::shared_ptr<jet::JetDatabase> database, const jet::CatalogEntry& entry,
              QString type);

protected:
    automation::Variant read(const QString& member) override;
    automation::Variant readIndexed(const QString& member,
                                    const automation::Variant& index) override;

private:
    DaoCollection& columns();

    std::shared_ptr<jet::JetDatabase> database_;
    const jet::CatalogEntry& entry_;
    QString type_;
    automation::Ref<DaoCollection> columns_;
};

}  // namespace dao
