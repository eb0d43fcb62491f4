#pragma once

#include <functional>

class QWidget;

namespace compareforms {

// Runs an event handler. An error that escapes it is shown in a modal
// message with its text, and the program goes on: the handler ends, the
// application does not. For a database that could not be opened the
// message's detail block names the file.
void RunEventHandler(QWidget* owner, const std::function<void()>& handler);

}  // namespace compareforms
