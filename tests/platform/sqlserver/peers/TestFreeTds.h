#pragma once

namespace testpeers {

// Points FreeTDS at the test build's own configuration, so the
// tests need no system-wide freetds.conf.
void useTestFreeTdsConfig();

}  // namespace testpeers
