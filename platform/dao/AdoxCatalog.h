#pragma once

#include <memory>

#include "platform/dao/DaoCollection.h"
#include "platform/dao/EngineObject.h"

namespace jet {
class JetDatabase;
struct CatalogEntry;
}  // namespace jet

namespace dao {

// ADOX.Catalog: ActiveConnection (a connection string or an open
// connection; the catalog opens its own database) and Tables, which lists
// tables, links, system tables and views by name.
class AdoxCatalog : public EngineObject {
public:
    // ADOX's Type text of a catalog entry: "TABLE", "SYSTEM TABLE",
    // "ACCESS TABLE", "LINK", "PASS-THROUGH" or "VIEW".
    static QString typeOf(const jet::CatalogEntry& entry);

protected:
    automation::Variant read(const QString& member) override;
    automation::Variant readIndexed(const QString& member,
                                    const automation::Variant& index) override;
    void write(const QString& member, const automation::Variant& value) override;

private:
    DaoCollection& tables();

    QString connectionString_;
    std::shared_ptr<jet::JetDatabase> database_;
    automation::Ref<DaoCollection> tables_;
};

}  // namespace dao
