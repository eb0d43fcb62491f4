#include "controls/OrvControls.h"

namespace controls {

TColor SwapRedBlue(TColor Color) {
    const TColor low = Color & 0xFFu;
    const TColor middle = Color & 0xFF00u;
    const TColor third = (Color >> 16) & 0xFFu;
    return (low << 16) | middle | third;
}

}  // namespace controls
