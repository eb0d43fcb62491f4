#include "platform/sqlserver/DmoApplication.h"

#include "platform/sqlserver/DmoNameList.h"
#include "platform/sqlserver/SsrpDiscovery.h"

namespace sqlserver {

DmoApplication::DmoApplication(SqlServerOptions options) : options_(std::move(options)) {}

automation::Variant DmoApplication::get(const QString& member) {
    if (named(member, "ListAvailableSQLServers")) return listAvailableSqlServers();
    return DispatchObject::get(member);
}

automation::Variant DmoApplication::call(const QString& member,
                                         const std::vector<automation::Variant>& args) {
    if (named(member, "ListAvailableSQLServers")) {
        expectArgs(member, args, 0, 0);
        return listAvailableSqlServers();
    }
    return DispatchObject::call(member, args);
}

automation::Variant DmoApplication::listAvailableSqlServers() const {
    const SsrpDiscovery discovery(options_.discoveryAddress, options_.discoveryPort,
                                  options_.discoveryWait);
    return automation::Variant(
        automation::makeObject<DmoNameList>(discovery.listServers()));
}

}  // namespace sqlserver
