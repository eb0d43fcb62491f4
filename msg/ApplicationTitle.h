#pragma once

#include <QString>

namespace msg {

// The application's title: the caption of information messages. It is kept
// here rather than as the toolkit's application display name, which the
// toolkit would append to every window's caption.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

}  // namespace msg
