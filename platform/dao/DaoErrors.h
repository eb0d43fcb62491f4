#pragma once

#include <QString>

#include "platform/automation/AutomationError.h"

namespace jet {
class JetError;
}

namespace dao {

// The texts the database servers fail with, as DAO words them.
namespace text {
QString couldNotFindFile(const QString& name);
QString unrecognizedFormat(const QString& name);
QString notAValidPassword();
QString itemNotFound();
QString invalidOperation();
QString propertyNotFound();
}  // namespace text

// An engine failure as the server reports it: DAO's own text for the
// failures DAO knows, the engine's (which names file and page) otherwise.
automation::AutomationError fromEngine(const jet::JetError& error, const QString& openedName);

}  // namespace dao
