#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace controls {

// Format flags of our text drawing, with the values of the Windows DT_ flags.
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_TOP = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_BOTTOM = 0x8;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_EXPANDTABS = 0x40;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;
constexpr unsigned DT_EDITCONTROL = 0x2000;
constexpr unsigned DT_RTLREADING = 0x20000;

// A rectangle given by its edges, right and bottom exclusive, as the text
// routines and the painting code think of it.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    QRect toQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    bool operator==(const TRect&) const = default;
};

// Draws (or, with DT_CALCRECT, only measures) text in a rectangle.
//  - Lines break at CR, LF and CR LF unless DT_SINGLELINE; DT_WORDBREAK also
//    breaks between words that would pass the right edge; with
//    DT_EDITCONTROL as well, lines may also end after "/", "\", "-" or ":"
//    (so paths and fingerprints break between their parts), and a word
//    wider than the rectangle even so is broken between characters, as a
//    multi-line edit box does.
//  - "&" underlines the next character and "&&" is one "&", unless
//    DT_NOPREFIX is given.
//  - Horizontal placement is left, DT_CENTER or DT_RIGHT, always taken
//    literally; DT_VCENTER and DT_BOTTOM apply to single lines.
//  - DT_RTLREADING lays each line out in right-to-left reading order.
//  - Without DT_NOCLIP the drawing is clipped to the rectangle.
// The line height is the font's height (ascent + descent). Returns the height
// of the text; with DT_CALCRECT the rectangle's right and bottom are set to
// enclose the text and nothing is drawn (the painter may then be null).
// The painter's pen colour is the text colour.
int DrawText(QPainter* painter, const QFont& font, const QString& text, TRect& rect,
             unsigned format);

// The text with accelerator marks removed ("&x" -> "x", "&&" -> "&").
QString StripAccelChars(const QString& text);

}  // namespace controls
