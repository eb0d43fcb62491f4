#include "platform/dao/DaoServers.h"

#include "platform/automation/ProgIdRegistry.h"
#include "platform/dao/AdoConnection.h"
#include "platform/dao/AdoxCatalog.h"
#include "platform/dao/DaoEngine.h"

namespace dao {

void registerServers() {
    auto& registry = automation::ProgIdRegistry::instance();
    registry.add(QStringLiteral("DAO.DBEngine.36"),
                 [] { return automation::makeObject<DaoEngine>(QStringLiteral("3.6")); });
    registry.add(QStringLiteral("DAO.DBEngine.35"),
                 [] { return automation::makeObject<DaoEngine>(QStringLiteral("3.5")); });
    registry.add(QStringLiteral("ADODB.Connection"),
                 [] { return automation::makeObject<AdoConnection>(); });
    registry.add(QStringLiteral("ADOX.Catalog"),
                 [] { return automation::makeObject<AdoxCatalog>(); });
}

}  // namespace dao
