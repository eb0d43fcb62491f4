#include "compare/core/NodePictureData.h"

#include <array>

namespace compare {

namespace {

// Written when building by skemvar-node-picture-data from NodePictures.
constexpr std::array<const char*, NodePictureData::kCount> kPngBase64 = {
#include "NodePictureData.inc"
};

}  // namespace

QByteArray NodePictureData::pngBase64(int index) {
    if (index < 0 || index >= kCount) return {};
    return QByteArray::fromRawData(kPngBase64[static_cast<std::size_t>(index)],
                                   static_cast<qsizetype>(std::char_traits<char>::length(
                                       kPngBase64[static_cast<std::size_t>(index)])));
}

}  // namespace compare
