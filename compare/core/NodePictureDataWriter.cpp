// Writes the node pictures as base64 PNG, one C string per picture, for
// NodePictureData to include.
#include <QFile>
#include <cstdio>

#include "compare/core/NodePictureData.h"
#include "compare/core/NodePictures.h"

int main(int argc, char** argv) {
    static_assert(compare::NodePictureData::kCount == compare::NodePictures::kCount);
    if (argc != 2) {
        std::fprintf(stderr, "usage: skemvar-node-picture-data OUTPUT\n");
        return 2;
    }
    QByteArray text = "// Made by skemvar-node-picture-data; do not edit.\n";
    for (int i = 0; i < compare::NodePictures::kCount; ++i) {
        const QByteArray png = compare::NodePictures::png(i);
        if (png.isEmpty()) {
            std::fprintf(stderr, "skemvar-node-picture-data: picture %d could not be drawn\n", i);
            return 1;
        }
        text += '"' + png.toBase64() + "\",\n";
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size()) {
        std::fprintf(stderr, "skemvar-node-picture-data: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
