#include "TestFreeTds.h"

#include <cstdlib>

namespace testpeers {

void useTestFreeTdsConfig() {
    ::setenv("FREETDSCONF", SKEMVAR_TEST_FREETDS_CONF, 1);
    ::setenv("TDSVER", "7.4", 1);
}

}  // namespace testpeers
