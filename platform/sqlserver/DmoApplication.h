#pragma once

#include "platform/automation/DispatchObject.h"
#include "platform/sqlserver/SqlServerOptions.h"

namespace sqlserver {

// SQL-DMO's Application object: `ListAvailableSQLServers` searches the
// network through SSRP and gives a DmoNameList.
class DmoApplication : public automation::DispatchObject {
public:
    explicit DmoApplication(SqlServerOptions options);

    automation::Variant get(const QString& member) override;
    automation::Variant call(const QString& member,
                             const std::vector<automation::Variant>& args) override;

private:
    automation::Variant listAvailableSqlServers() const;

    SqlServerOptions options_;
};

}  // namespace sqlserver
