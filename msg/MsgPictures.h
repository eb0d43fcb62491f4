#pragma once

#include <QImage>

namespace msg {

// The message dialog's pictures, painted in code: four 32 x 32 icons with a
// one-pixel steel-blue frame, the 16 x 16 help bubble and the two 31 x 20
// close pictures.
class MsgPictures {
public:
    static constexpr int kIconSize = 32;
    static constexpr int kHelpSize = 16;
    static constexpr int kCloseWidth = 31;
    static constexpr int kCloseHeight = 20;

    static QImage Information();       // dark blue "i" on pale blue
    static QImage Question();          // dark blue "?" on pale blue
    static QImage Stop();              // white cross on red
    static QImage Warning();           // dark "!" on yellow
    static QImage HelpBubble();        // a small speech bubble with "?"
    static QImage Close();             // white "x" on muted red
    static QImage CloseHighlighted();  // white "x" on bright red
};

}  // namespace msg
