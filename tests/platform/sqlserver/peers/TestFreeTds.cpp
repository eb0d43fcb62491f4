#include "TestFreeTds.h"

#include <cstdlib>

namespace testpeers {

void useTestFreeTdsConfig() {
    // The configuration leaves the protocol version to FreeTDS ("auto"), as
    // the system-wide one does, and TDSVER is not set: whatever version the
    // logins use is the client's own choice.
    ::setenv("FREETDSCONF", SKEMVAR_TEST_FREETDS_CONF, 1);
    ::unsetenv("TDSVER");
}

}  // namespace testpeers
