#include "controls/OrvGeneral.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>
#include <cmath>

namespace controls {

namespace {

constexpr int kChannelMask = 0xFF;
constexpr int kGreenShift = 8;
constexpr int kBlueShift = 16;
constexpr int kSystemIndexMask = 0xFF;

int redOf(TColor c) {
    return static_cast<int>(c & kChannelMask);
}
int greenOf(TColor c) {
    return static_cast<int>((c >> kGreenShift) & kChannelMask);
}
int blueOf(TColor c) {
    return static_cast<int>((c >> kBlueShift) & kChannelMask);
}

// The classic Windows values of the system colours, used for indexes the
// palette has no role for, and when no GUI application exists yet.
constexpr std::array<TColor, 31> kClassicSystemColors = {
    RGBColor(0xC8, 0xC8, 0xC8), RGBColor(0x00, 0x00, 0x00), RGBColor(0x99, 0xB4, 0xD1),
    RGBColor(0xBF, 0xCD, 0xDB), RGBColor(0xF0, 0xF0, 0xF0), RGBColor(0xFF, 0xFF, 0xFF),
    RGBColor(0x64, 0x64, 0x64), RGBColor(0x00, 0x00, 0x00), RGBColor(0x00, 0x00, 0x00),
    RGBColor(0x00, 0x00, 0x00), RGBColor(0xB4, 0xB4, 0xB4), RGBColor(0xF4, 0xF7, 0xFC),
    RGBColor(0xAB, 0xAB, 0xAB), RGBColor(0x00, 0x78, 0xD7), RGBColor(0xFF, 0xFF, 0xFF),
    RGBColor(0xF0, 0xF0, 0xF0), RGBColor(0xA0, 0xA0, 0xA0), RGBColor(0x6D, 0x6D, 0x6D),
    RGBColor(0x00, 0x00, 0x00), RGBColor(0x00, 0x00, 0x00), RGBColor(0xFF, 0xFF, 0xFF),
    RGBColor(0x69, 0x69, 0x69), RGBColor(0xE3, 0xE3, 0xE3), RGBColor(0x00, 0x00, 0x00),
    RGBColor(0xFF, 0xFF, 0xE1), RGBColor(0x00, 0x00, 0x00), RGBColor(0x00, 0x66, 0xCC),
    RGBColor(0xB9, 0xD1, 0xEA), RGBColor(0xD7, 0xE4, 0xF2), RGBColor(0x33, 0x99, 0xFF),
    RGBColor(0xF0, 0xF0, 0xF0)};

struct PaletteRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Which palette colour stands for a Windows system colour index, if any.
bool paletteRoleFor(int index, PaletteRole& out) {
    switch (index) {
        case 4:
            out = {QPalette::Active, QPalette::Window};
            return true;
        case 5:
            out = {QPalette::Active, QPalette::Base};
            return true;
        case 7:
        case 8:
            out = {QPalette::Active, QPalette::WindowText};
            return true;
        case 13:
            out = {QPalette::Active, QPalette::Highlight};
            return true;
        case 14:
            out = {QPalette::Active, QPalette::HighlightedText};
            return true;
        case 15:
            out = {QPalette::Active, QPalette::Button};
            return true;
        case 16:
            out = {QPalette::Active, QPalette::Dark};
            return true;
        case 17:
            out = {QPalette::Disabled, QPalette::Text};
            return true;
        case 18:
            out = {QPalette::Active, QPalette::ButtonText};
            return true;
        case 20:
            out = {QPalette::Active, QPalette::Light};
            return true;
        case 21:
            out = {QPalette::Active, QPalette::Shadow};
            return true;
        case 22:
            out = {QPalette::Active, QPalette::Midlight};
            return true;
        case 23:
            out = {QPalette::Active, QPalette::ToolTipText};
            return true;
        case 24:
            out = {QPalette::Active, QPalette::ToolTipBase};
            return true;
        default:
            return false;
    }
}

}  // namespace

bool IsSystemColor(TColor color) {
    return (color & kSystemColorFlag) == kSystemColorFlag;
}

TColor ColorToRGB(TColor color) {
    if (color == clNone) return clBlack;
    if (!IsSystemColor(color)) return color & 0x00FFFFFFu;
    const int index = static_cast<int>(color & kSystemIndexMask);
    PaletteRole pr{};
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && paletteRoleFor(index, pr)) {
        return FromQColor(QGuiApplication::palette().color(pr.group, pr.role));
    }
    if (index < static_cast<int>(kClassicSystemColors.size())) return kClassicSystemColors[index];
    return clBlack;
}

QColor ToQColor(TColor color) {
    if (color == clNone) return QColor(0, 0, 0, 0);
    const TColor rgb = ColorToRGB(color);
    return QColor(redOf(rgb), greenOf(rgb), blueOf(rgb));
}

TColor FromQColor(const QColor& color) {
    return RGBColor(color.red(), color.green(), color.blue());
}

void GradientFill(QImage& bitmap, TColor StartColor, TColor EndColor) {
    if (bitmap.format() != QImage::Format_BGR888) {
        bitmap = bitmap.isNull() ? QImage(bitmap.size(), QImage::Format_BGR888)
                                 : bitmap.convertToFormat(QImage::Format_BGR888);
    }
    const int width = bitmap.width();
    const int height = bitmap.height();
    if (height == 0) return;

    const int r0 = redOf(StartColor), g0 = greenOf(StartColor), b0 = blueOf(StartColor);
    const double dR = static_cast<double>(redOf(EndColor) - r0) / height;
    const double dG = static_cast<double>(greenOf(EndColor) - g0) / height;
    const double dB = static_cast<double>(blueOf(EndColor) - b0) / height;

    constexpr int kBytesPerPixel = 3;
    for (int row = 0; row < height; ++row) {
        const auto red = static_cast<uchar>((r0 + static_cast<int>(std::ceil(row * dR))) & 0xFF);
        const auto green = static_cast<uchar>((g0 + static_cast<int>(std::ceil(row * dG))) & 0xFF);
        const auto blue = static_cast<uchar>((b0 + static_cast<int>(std::ceil(row * dB))) & 0xFF);
        uchar* line = bitmap.scanLine(row);
        for (int x = 0; x < width; ++x) {
            uchar* pixel = line + x * kBytesPerPixel;
            pixel[0] = blue;
            pixel[1] = green;
            pixel[2] = red;
        }
    }
}

TColor LightenColor(TColor Color, int Percent) {
    constexpr int kFull = 100;
    if (Percent > kFull) Percent = kFull;
    const TColor rgb = ColorToRGB(Color);
    const double f = static_cast<double>(Percent) / kFull;
    auto lighten = [f](int v) {
        // nearbyint rounds halves to the even neighbour in the default mode.
        return (v + static_cast<int>(std::nearbyint((255 - v) * f))) & 0xFF;
    };
    return RGBColor(lighten(redOf(rgb)), lighten(greenOf(rgb)), lighten(blueOf(rgb)));
}

}  // namespace controls
