#include "compare/forms/ApplicationMessagePump.h"

#include <QApplication>

namespace compareforms {

void ApplicationMessagePump::ProcessMessages() {
    QApplication::processEvents();
}

}  // namespace compareforms
