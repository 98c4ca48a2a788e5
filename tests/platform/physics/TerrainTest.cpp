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

}  // namespace
}  // namespace gf::test
