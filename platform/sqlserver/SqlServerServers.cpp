#include "platform/sqlserver/SqlServerServers.h"

#include "platform/automation/ProgIdRegistry.h"
#include "platform/sqlserver/DmoSqlServer.h"

namespace sqlserver {

namespace {
constexpr const char* kProgId = "SQLDMO.SQLServer";
}

void registerSqlServer(const SqlServerOptions& options) {
    automation::ProgIdRegistry::instance().add(QString::fromLatin1(kProgId), [options] {
        return automation::ObjectRef(automation::makeObject<DmoSqlServer>(options));
    });
}

}  // namespace sqlserver
