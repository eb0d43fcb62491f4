#pragma once

namespace compare {

// Lets pending window messages run between two long steps, so the window
// repaints. The command-line front end has nothing to pump.
class MessagePump {
public:
    virtual ~MessagePump() = default;
    virtual void ProcessMessages() = 0;
};

}  // namespace compare
