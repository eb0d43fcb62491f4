#pragma once

#include "platform/automation/AutomationError.h"

namespace sqlserver {

// Thrown by a login that was not sent because the question about the
// server's untrusted certificate (SqlServerOptions::askToTrust) answered
// no. The user made that choice: a window need not report it as a failure.
class LoginDeclined : public automation::AutomationError {
public:
    using automation::AutomationError::AutomationError;
};

}  // namespace sqlserver
