#pragma once

#include <QObject>
#include <functional>

#include "controls/OrvGeneral.h"

namespace controls {

// Horizontal placement of a caption.
enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// Vertical placement of a panel's caption.
enum TVerticalAlignment { taAlignTop = 0, taAlignBottom = 1, taVerticalCenter = 2 };

// Reading order and mirroring of a control.
enum TBiDiMode {
    bdLeftToRight = 0,
    bdRightToLeft = 1,
    bdRightToLeftNoAlign = 2,
    bdRightToLeftReadingOnly = 3
};

enum TBorderStyle { bsNone = 0, bsSingle = 1 };

// A notification handler: receives the control that sent it.
using TNotifyEvent = std::function<void(QObject* Sender)>;

// Exchanges the lowest and the third byte of the raw value, keeps the second
// and clears the top byte. System colours are not resolved.
TColor SwapRedBlue(TColor Color);

}  // namespace controls
