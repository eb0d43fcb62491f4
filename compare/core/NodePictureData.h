#pragma once

#include <QByteArray>

namespace compare {

// The node pictures as base64 PNG bytes, drawn by NodePictures when the
// project is built, so that a program can embed them in a report without
// loading Qt Gui at run time. Indexed as NodePictures.
class NodePictureData {
public:
    static constexpr int kCount = 44;

    // The picture for index; empty for an index outside the list.
    static QByteArray pngBase64(int index);
};

}  // namespace compare
