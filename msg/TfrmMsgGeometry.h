#pragma once

// The measures of the message dialog that its layout, painting and showing
// share (pixels, in the form's coordinates).
namespace msg::frm_msg {

// The coloured band at the top that holds the caption.
constexpr int kTitleBandHeight = 28;
// Below the message: the button row and the space under it.
constexpr int kBottomGap = 40;
// The help bubble and help button, at the left of the button row.
constexpr int kHelpLeft = 5;
// The close control, at the top right corner.
constexpr int kCloseRightGap = 5, kCloseTop = 1;

}  // namespace msg::frm_msg
