#pragma once

#include "platform/sqlserver/SqlServerOptions.h"

namespace sqlserver {

// Registers "SQLDMO.SQLServer" in this process's ProgID registry. Each
// object it creates works with the given options. Calling it again
// replaces the earlier registration.
void registerSqlServer(const SqlServerOptions& options = {});

}  // namespace sqlserver
