#pragma once

#include <QString>
#include <chrono>

#include "platform/sqlserver/SqlServerName.h"

namespace sqlserver {

// Starts a SQL Server service on this computer through the service manager.
// The manager runs with a fixed argument list ("start", the unit), without
// a shell; the unit name is made from the instance name only after it has
// passed a strict character check.
class ServiceStarter {
public:
    explicit ServiceStarter(QString serviceManager,
                            std::chrono::seconds timeout = std::chrono::seconds(120));

    // Fails with an AutomationError for a server on another computer, an
    // instance name that cannot name a service, or a start that fails.
    void start(const SqlServerName& server) const;

    // The service unit of an instance: "mssql-server" for the default
    // instance, "mssql-server@NAME" for a named one. Fails for a name that
    // is not 1 to 16 letters, digits or underscores.
    static QString unitName(const QString& instance);

private:
    QString serviceManager_;
    std::chrono::seconds timeout_;
};

}  // namespace sqlserver
