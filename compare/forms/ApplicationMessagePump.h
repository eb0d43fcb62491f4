#pragma once

#include "compare/core/MessagePump.h"

namespace compareforms {

// Lets the application handle pending window messages, so the main window
// repaints between the steps of a comparison.
class ApplicationMessagePump : public compare::MessagePump {
public:
    void ProcessMessages() override;
};

}  // namespace compareforms
