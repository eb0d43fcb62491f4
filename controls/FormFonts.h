#pragma once

#include <QFont>
#include <QString>

namespace controls {

// Makes the typefaces that the forms name available to Qt: Tahoma and
// MS Sans Serif from the Wine font package (which fontconfig does not index)
// and Arial, answered by its metric-compatible Liberation Sans. Safe to call
// more than once; needs a QGuiApplication.
void RegisterFormFonts();

// Screen pixels of a font size given in points, at the forms' 96 pixels per
// inch (rounded as the Windows MulDiv does).
int PointsToPixels(int points);

// A font as the forms describe it: family, size in points, bold or not. The
// size is fixed in pixels so that layout does not depend on the screen.
QFont FormFont(const QString& family, int points, bool bold = false);

// A font given by its character height in pixels.
QFont FormFontPixels(const QString& family, int pixels, bool bold = false);

}  // namespace controls
