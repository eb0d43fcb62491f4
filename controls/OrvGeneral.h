#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>

namespace controls {

// A colour value in the framework's 32-bit encoding: red in bits 0-7, green in
// 8-15, blue in 16-23. A top byte of 0xFF marks a system colour whose low byte
// is the Windows system colour index; clNone means "no colour".
using TColor = std::uint32_t;

constexpr TColor kSystemColorFlag = 0xFF000000u;

constexpr TColor clNone = 0x1FFFFFFFu;
constexpr TColor clBlack = 0x000000u;
constexpr TColor clWhite = 0xFFFFFFu;
constexpr TColor clSilver = 0xC0C0C0u;
constexpr TColor clGray = 0x808080u;
constexpr TColor clNavy = 0x800000u;
constexpr TColor clBlue = 0xFF0000u;
constexpr TColor clRed = 0x0000FFu;

// System colours (kSystemColorFlag | Windows COLOR_* index).
constexpr TColor clScrollBar = kSystemColorFlag | 0;
constexpr TColor clBackground = kSystemColorFlag | 1;
constexpr TColor clActiveCaption = kSystemColorFlag | 2;
constexpr TColor clInactiveCaption = kSystemColorFlag | 3;
constexpr TColor clMenu = kSystemColorFlag | 4;
constexpr TColor clWindow = kSystemColorFlag | 5;
constexpr TColor clWindowFrame = kSystemColorFlag | 6;
constexpr TColor clMenuText = kSystemColorFlag | 7;
constexpr TColor clWindowText = kSystemColorFlag | 8;
constexpr TColor clCaptionText = kSystemColorFlag | 9;
constexpr TColor clActiveBorder = kSystemColorFlag | 10;
constexpr TColor clInactiveBorder = kSystemColorFlag | 11;
constexpr TColor clAppWorkSpace = kSystemColorFlag | 12;
constexpr TColor clHighlight = kSystemColorFlag | 13;
constexpr TColor clHighlightText = kSystemColorFlag | 14;
constexpr TColor clBtnFace = kSystemColorFlag | 15;
constexpr TColor clBtnShadow = kSystemColorFlag | 16;
constexpr TColor clGrayText = kSystemColorFlag | 17;
constexpr TColor clBtnText = kSystemColorFlag | 18;
constexpr TColor clInactiveCaptionText = kSystemColorFlag | 19;
constexpr TColor clBtnHighlight = kSystemColorFlag | 20;
constexpr TColor cl3DDkShadow = kSystemColorFlag | 21;
constexpr TColor cl3DLight = kSystemColorFlag | 22;
constexpr TColor clInfoText = kSystemColorFlag | 23;
constexpr TColor clInfoBk = kSystemColorFlag | 24;

// Builds a plain colour value from its channels.
constexpr TColor RGBColor(int red, int green, int blue) {
    return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

bool IsSystemColor(TColor color);

// The current RGB value of a colour (0x00BBGGRR): system colours are resolved
// through the application palette, plain colours lose their top byte. clNone
// resolves to black.
TColor ColorToRGB(TColor color);

// The colour as Qt understands it (system colours resolved; clNone is a fully
// transparent colour).
QColor ToQColor(TColor color);

// The plain colour value of a Qt colour (alpha is dropped).
TColor FromQColor(const QColor& color);

// Fills the bitmap with a vertical gradient, one colour per row, from
// StartColor at the top towards EndColor. The bitmap becomes 24 bits per
// pixel (bytes blue, green, red). The colours' bytes are taken as they are,
// without resolving system colours.
void GradientFill(QImage& bitmap, TColor StartColor, TColor EndColor);

// Moves each channel of Color towards white by Percent per cent (capped at
// 100); system colours are resolved first. The result is a plain colour.
TColor LightenColor(TColor Color, int Percent);

}  // namespace controls
