#pragma once

namespace testpeers {

// Points FreeTDS at the test build's own configuration (TDS 7.4), so the
// tests need no system-wide freetds.conf.
void useTestFreeTdsConfig();

}  // namespace testpeers
