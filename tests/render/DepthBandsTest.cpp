#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "render/DepthBands.h"

namespace gf::test {
namespace {

struct BandCase {
    int depthBits;
    int bands;
};

class DepthBandsTest : public ::testing::TestWithParam<BandCase> {};

// Depths left by earlier frames must never hide what a later frame draws: without a clear,
// every band lies wholly in front of (below) the bands since the last clear. Each band keeps
// 22 bits: 2^22 steps of the buffer and a quarter of its far end (float depths).
TEST_P(DepthBandsTest, EachFrameDrawsInFrontOfWhatEarlierFramesLeftAtFullPrecision) {
    const BandCase c = GetParam();
    render::DepthBands bands(c.depthBits);
    ASSERT_EQ(bands.count(), c.bands);
    const int frames = 2 * c.bands + 3;
    float lowestSinceClear = 2.0f;
    int clears = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const auto band = bands.Next(1280, 720);
        EXPECT_GE(band.nearValue, 0.0f);
        EXPECT_LE(band.farValue, 1.0f);
        const double width = band.farValue - band.nearValue;
        const int kept = std::min(c.depthBits, 22);
        EXPECT_GE(width * std::ldexp(1.0, c.depthBits), std::ldexp(1.0, kept) * 0.999) << frame;
        EXPECT_GE(width, band.farValue / 4.0 * 0.999) << "frame " << frame;
        if (band.clear) {
            ++clears;
            EXPECT_EQ(band.farValue, 1.0f);
            lowestSinceClear = 2.0f;
        } else {
            EXPECT_EQ(band.farValue, lowestSinceClear) << "frame " << frame;  // no gap, no overlap
        }
        if (frame % c.bands == c.bands - 1) {
            EXPECT_EQ(band.nearValue, 0.0f);  // the whole range is used
        }
        lowestSinceClear = std::min(lowestSinceClear, band.nearValue);
    }
    EXPECT_EQ(clears, (frames + c.bands - 1) / c.bands);
}

// A 16-bit buffer has no bits to spare; a 32-bit one (software renderers) clears in fewer than
// one frame in twenty, so a 95th-percentile frame time does not pay for clears.
INSTANTIATE_TEST_SUITE_P(Buffers, DepthBandsTest,
                         ::testing::Values(BandCase{16, 1}, BandCase{24, 4}, BandCase{32, 23}));

TEST(DepthBandsResizeTest, ANewWindowSizeClearsAtOnce) {
    render::DepthBands bands(24);
    EXPECT_TRUE(bands.Next(1280, 720).clear);  // the first frame
    EXPECT_FALSE(bands.Next(1280, 720).clear);
    EXPECT_TRUE(bands.Next(1920, 1080).clear);
    EXPECT_FALSE(bands.Next(1920, 1080).clear);
}

}  // namespace
}  // namespace gf::test
