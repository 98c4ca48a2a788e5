#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics/Terrain.h"

namespace gf::test {
namespace {

TEST(TerrainTest, QueriesOffTheMapOrNotANumberReadAnEdge) {
    auto data = TerrainData::Generate(42, 129, 1024.0f, 14.0f);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(data->HeightAt(inf, 0.0f), data->HeightAt(512.0f, 0.0f));
    EXPECT_FLOAT_EQ(data->HeightAt(-inf, 0.0f), data->HeightAt(-512.0f, 0.0f));
    EXPECT_FLOAT_EQ(data->HeightAt(0.0f, 1e30f), data->HeightAt(0.0f, 512.0f));
    EXPECT_FLOAT_EQ(data->HeightAt(nan, 0.0f), data->HeightAt(-512.0f, 0.0f));
    EXPECT_FLOAT_EQ(data->HeightAt(nan, nan), data->HeightAt(-512.0f, -512.0f));
    const glm::vec3 normal = data->NormalAt(nan, inf);
    EXPECT_TRUE(std::isfinite(normal.x) && std::isfinite(normal.y) && std::isfinite(normal.z));
}

// The coarse surface a far level of the ground mesh draws: through every step-th sample only,
// so a bump between them is not in it. A 9-sample grid, 1 unit apart, flat but for a spike of 8
// at sample (2, 2).
TEST(TerrainTest, CoarseHeightsFollowOnlyTheCoarseSamples) {
    TerrainData data(9, 8.0f);
    std::vector<float> heights(81, 0.0f);
    heights[2 * 9 + 2] = 8.0f;
    data.SetHeights(heights);
    struct Case {
        float x, z;  // world point (the grid spans -4 to 4)
        int step;
        float height;
    };
    for (const Case& c : {Case{-2, -2, 1, 8.0f},        // on the spike
                          Case{-2.5f, -2, 1, 4.0f},     // halfway down its side
                          Case{-2, -2, 2, 8.0f},        // a step-2 vertex
                          Case{-2.5f, -2.5f, 2, 4.0f},  // the step-2 cell's far triangle
                          Case{-3.5f, -3.5f, 2, 0.0f},  // its near one, without the spike
                          Case{-2, -2, 4, 0.0f},        // between step-4 vertices: gone
                          Case{4, 4, 4, 0.0f},          // the grid's far corner
                          Case{100, -2, 2, 0.0f}}) {    // off the map: its edge
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z << " at step " << c.step);
        EXPECT_FLOAT_EQ(data.HeightAt(c.x, c.z, c.step), c.height);
    }
}

}  // namespace
}  // namespace gf::test
