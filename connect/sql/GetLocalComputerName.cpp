#include "connect/sql/GetLocalComputerName.h"

#include "platform/sqlserver/LocalComputerName.h"

namespace dbconnect {

QString GetLocalComputerName() {
    return sqlserver::localComputerName();
}

}  // namespace dbconnect
