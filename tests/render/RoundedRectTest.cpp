#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "render/RoundedRect.h"

namespace gf::test {
namespace {

struct PanelCase {
    const char* name;
    glm::vec2 min, max;
    float radius;
};

class RoundedRectTest : public ::testing::TestWithParam<PanelCase> {};

float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The triangles fill the rounded panel and nothing outside it, all wound alike, and none is a
// sliver: each stands at least a pixel high over its longest edge (a fan from one point of a
// banner's outline lays triangles half a pixel high across the whole banner).
TEST_P(RoundedRectTest, FillsThePanelWithoutSlivers) {
    const PanelCase c = GetParam();
    const std::vector<glm::vec2> v = render::RoundedRectTriangles(c.min, c.max, c.radius);
    ASSERT_FALSE(v.empty());
    ASSERT_EQ(v.size() % 3, 0u);
    const glm::vec2 size = c.max - c.min;
    const float r = std::min({c.radius, size.x * 0.5f, size.y * 0.5f});
    float area = 0.0f;
    for (std::size_t i = 0; i < v.size(); i += 3) {
        const float twice = Cross(v[i], v[i + 1], v[i + 2]);
        EXPECT_GT(twice, 0.0f) << "triangle " << i / 3 << " is empty or wound the other way";
        area += 0.5f * twice;
        float longest = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const glm::vec2 p = v[i + k];
            EXPECT_TRUE(p.x >= c.min.x - 1e-3f && p.x <= c.max.x + 1e-3f &&
                        p.y >= c.min.y - 1e-3f && p.y <= c.max.y + 1e-3f);
            // Inside the rounding of whichever corner the point is near.
            const glm::vec2 centre = glm::clamp(p, c.min + r, c.max - r);
            EXPECT_LE(glm::length(p - centre), r + 1e-3f);
            longest = std::max(longest, glm::length(v[i + (k + 1) % 3] - p));
        }
        EXPECT_GE(twice / longest, 1.0f) << "triangle " << i / 3 << " is a sliver";
    }
    // The arcs are chords, so a little under the true area, never over it; each chord within
    // half a pixel of its arc loses at most a third of its length in area.
    const float exact = size.x * size.y - (4.0f - 3.14159265f) * r * r;
    EXPECT_LE(area, exact + 1e-2f);
    EXPECT_GE(area, exact - 2.0f * 3.14159265f * r / 3.0f - 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, RoundedRectTest,
    ::testing::Values(PanelCase{"Banner", {796, 10}, {1264, 70}, 4.0f},
                      PanelCase{"Bar", {110, 46}, {470, 74}, 8.0f},
                      PanelCase{"Square", {0, 0}, {40, 40}, 0.0f},
                      PanelCase{"Disc", {10, 10}, {30, 30}, 10.0f},  // no room for bands
                      PanelCase{"Pill", {0, 0}, {120, 20}, 14.0f},   // rounding wider than half
                      PanelCase{"Sliver", {0, 0}, {3, 40}, 8.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gf::test
