#pragma once

#include <QString>

#include "msg/MsgConstants.h"

class QWidget;

namespace msg {

// Settings for the next message: a background colour (0x00BBGGRR; 0 keeps the
// dialog's white) and a requested screen position for the next MsgBox
// (MsgLeft <= 0 centres the dialog in the work area). MsgBox resets MsgLeft
// and MsgTop to -1 after each call that returns normally.
extern int MsgColor;
extern int MsgLeft;
extern int MsgTop;

// Shows the message dialog modally and returns the result code (IDOK ...;
// 0 when the dialog closed without a button result or something failed).
// A "|" in the text separates the main message from a detail block. The
// owner window is accepted and not used.
int MsgBox(QWidget* owner, const QString& text, const QString& caption, int flags);
int MsgBox(const QString& text, const QString& caption, int flags);

// An information notice with one OK button, captioned with the application's
// title.
int MsgInfo(const QString& text);

}  // namespace msg
