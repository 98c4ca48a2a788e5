#include <gtest/gtest.h>

#include "render/DepthBands.h"

namespace gf::test {
namespace {

// Depths left by earlier frames must never hide what a later frame draws: without a clear,
// every band lies wholly in front of (below) the bands since the last clear.
TEST(DepthBandsTest, EachFrameDrawsInFrontOfWhatEarlierFramesLeft) {
    render::DepthBands bands;
    float lowestSinceClear = 2.0f;
    int clears = 0;
    for (int frame = 0; frame < 13; ++frame) {
        const auto band = bands.Next(1280, 720);
        EXPECT_LT(band.nearValue, band.farValue);
        EXPECT_GE(band.nearValue, 0.0f);
        EXPECT_LE(band.farValue, 1.0f);
        if (band.clear) {
            ++clears;
            lowestSinceClear = 2.0f;
        } else {
            EXPECT_LE(band.farValue, lowestSinceClear) << "frame " << frame;
        }
        lowestSinceClear = std::min(lowestSinceClear, band.nearValue);
    }
    EXPECT_TRUE(render::DepthBands{}.Next(1, 1).clear);  // the first frame
    EXPECT_EQ(clears, (13 + render::DepthBands::kBands - 1) / render::DepthBands::kBands);
}

TEST(DepthBandsTest, ANewWindowSizeClearsAtOnce) {
    render::DepthBands bands;
    bands.Next(1280, 720);
    EXPECT_FALSE(bands.Next(1280, 720).clear);
    EXPECT_TRUE(bands.Next(1920, 1080).clear);
    EXPECT_FALSE(bands.Next(1920, 1080).clear);
}

}  // namespace
}  // namespace gf::test
