// The pictures the command line embeds are the ones the window shows.
#include <gtest/gtest.h>

#include "compare/core/NodePictureData.h"
#include "compare/core/NodePictures.h"

TEST(NodePictureDataTest, TheBuiltPicturesAreTheDrawnOnes) {
    ASSERT_EQ(compare::NodePictureData::kCount, compare::NodePictures::kCount);
    for (int i = 0; i < compare::NodePictures::kCount; ++i) {
        EXPECT_FALSE(compare::NodePictureData::pngBase64(i).isEmpty()) << i;
        EXPECT_EQ(compare::NodePictureData::pngBase64(i), compare::NodePictures::png(i).toBase64())
            << i;
    }
    EXPECT_TRUE(compare::NodePictureData::pngBase64(-1).isEmpty());
    EXPECT_TRUE(compare::NodePictureData::pngBase64(compare::NodePictures::kCount).isEmpty());
}
