#include "platform/dao/DaoServers.h"

#include "platform/automation/ProgIdRegistry.h"
#include "platform/dao/AdoConnection.h"
#include "platform/dao/AdoxCatalog.h"
#include "platform/dao/DaoEngine.h"

namespace dao {

void registerServers() {
    auto& registry = automation::ProgIdRegistry::instance();
    registry.add(QStringLiteral("DAO.DBEngine.36"),
                 [] { return std::make_shared<DaoEngine>(QStringLiteral("3.6")); });
    registry.add(QStringLiteral("DAO.DBEngine.35"),
                 [] { return std::make_shared<DaoEngine>(QStringLiteral("3.5")); });
    registry.add(QStringLiteral("ADODB.Connection"),
                 [] { return std::make_shared<AdoConnection>(); });
    registry.add(QStringLiteral("ADOX.Catalog"), [] { return std::make_shared<AdoxCatalog>(); });
}

}  // namespace dao
