#pragma once

#include <QIcon>
#include <QImage>

namespace app {

// The program's picture: a crimson tile bearing a white key, with a yellow
// arrow pointing left and one pointing right below it. Drawn, not loaded,
// at any size, on a transparent background.
class KeyTileArt {
public:
    static constexpr int kDesignSize = 48;
    static constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

    static QImage image(int size);
    // Every icon size, each drawn at its own size.
    static QIcon icon();
};

}  // namespace app
