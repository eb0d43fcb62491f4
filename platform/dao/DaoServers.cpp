#include "platform/dao/DaoServers.h"

namespace dao {

void registerServers() {}

}  // namespace dao
