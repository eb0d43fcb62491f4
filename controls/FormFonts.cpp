#include "controls/FormFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

namespace controls {

namespace {

constexpr int kFormPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;

const char* const kWineFontFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
    "/usr/share/wine/fonts/ms_sans_serif.ttf",
};

}  // namespace

void RegisterFormFonts() {
    static bool done = false;
    if (done || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    done = true;
    const QStringList families = QFontDatabase::families();
    for (const char* path : kWineFontFiles) {
        if (QFile::exists(QString::fromLatin1(path))) {
            QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        }
    }
    if (!families.contains(QStringLiteral("Arial"))) {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    }
    // Arabic captions fall back on a face that has the glyphs.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Arabic")});
}

int PointsToPixels(int points) {
    return (points * kFormPixelsPerInch + kPointsPerInch / 2) / kPointsPerInch;
}

QFont FormFont(const QString& family, int points, bool bold) {
    return FormFontPixels(family, PointsToPixels(points), bold);
}

QFont FormFontPixels(const QString& family, int pixels, bool bold) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

}  // namespace controls
