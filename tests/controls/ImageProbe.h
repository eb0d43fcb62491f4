#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>

// Small helpers for looking at rendered controls.
namespace probe {

inline QImage render(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

inline QColor at(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

// The smallest rectangle holding every pixel that matches.
inline QRect boundsOf(const QImage& image, const std::function<bool(QColor)>& match) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (match(image.pixelColor(x, y))) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

inline std::function<bool(QColor)> exactly(const QColor& wanted) {
    return [wanted](QColor c) { return c.rgb() == wanted.rgb(); };
}

}  // namespace probe
