// Writes the program icon as PNG files into a hicolor icon theme tree:
//   skemvar-icons <dir>   ->  <dir>/<n>x<n>/apps/skemvar.png
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "app/KeyTileArt.h"

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: skemvar-icons <dir>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int size : app::KeyTileArt::kIconSizes) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        if (!QDir().mkpath(dir) ||
            !app::KeyTileArt::image(size).save(dir + QStringLiteral("/skemvar.png"))) {
            std::fprintf(stderr, "skemvar-icons: cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
