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
    float feather;
};

class RoundedRectTest : public ::testing::TestWithParam<PanelCase> {};

float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The triangles cover the rounded panel (its soft rim, if any, weighted by coverage) and
// nothing beyond the rim, all wound alike, and no triangle of the fill is a sliver: each stands
// at least a pixel high over its longest edge, unless the panel is too thin for that (a fan
// from one point of a banner's outline lays triangles half a pixel high across the banner).
TEST_P(RoundedRectTest, FillsThePanelWithoutSlivers) {
    const PanelCase c = GetParam();
    const render::PanelMesh mesh = render::RoundedPanel(c.min, c.max, c.radius, c.feather);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    std::vector<render::PanelVertex> v;  // corners, three a triangle
    for (unsigned i : mesh.indices) {
        ASSERT_LT(i, mesh.vertices.size());
        v.push_back(mesh.vertices[i]);
    }
    const glm::vec2 size = c.max - c.min;
    const float r = std::min({c.radius, size.x * 0.5f, size.y * 0.5f});
    const float reach = c.feather * 0.5f + 1e-3f;  // how far the rim may stand out
    // A pixel, or a third of a fill too thin for that.
    const float thinnest = std::min(1.0f, (std::min(size.x, size.y) - c.feather) / 3.0f);
    float covered = 0.0f;
    for (std::size_t i = 0; i < v.size(); i += 3) {
        const float twice = Cross(v[i].position, v[i + 1].position, v[i + 2].position);
        EXPECT_GT(twice, 0.0f) << "triangle " << i / 3 << " is empty or wound the other way";
        float longest = 0.0f, coverage = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const glm::vec2 p = v[i + k].position;
            // Within the rounding of whichever corner the point is near, or the rim beyond it.
            const glm::vec2 centre = glm::clamp(p, c.min + r, c.max - r);
            EXPECT_LE(glm::length(p - centre), r + reach);
            longest = std::max(longest, glm::length(v[i + (k + 1) % 3].position - p));
            coverage += v[i + k].coverage / 3.0f;
        }
        covered += 0.5f * twice * coverage;
        if (coverage == 1.0f) {
            EXPECT_GE(twice / longest, thinnest) << "triangle " << i / 3 << " is a sliver";
        }
    }
    // The arcs are chords, so a little under the true area; each chord within half a pixel of
    // its arc loses at most a third of its length in area. A rim, fading across the outline,
    // adds what its inner half took away.
    const float exact = size.x * size.y - (4.0f - 3.14159265f) * r * r;
    const float outline = 2.0f * (size.x + size.y) - (8.0f - 2.0f * 3.14159265f) * r;
    EXPECT_LE(covered, exact + 0.05f * c.feather * outline + 1e-2f);
    EXPECT_GE(covered, exact - 2.0f * 3.14159265f * r / 3.0f - 0.05f * c.feather * outline - 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, RoundedRectTest,
    ::testing::Values(PanelCase{"Banner", {796, 10}, {1264, 70}, 4.0f, 0.0f},
                      PanelCase{"Bar", {110, 46}, {470, 74}, 8.0f, 0.0f},
                      PanelCase{"Square", {0, 0}, {40, 40}, 0.0f, 0.0f},
                      PanelCase{"Disc", {10, 10}, {30, 30}, 10.0f, 0.0f},  // no room for bands
                      PanelCase{"Pill", {0, 0}, {120, 20}, 14.0f, 0.0f},   // rounding over half
                      PanelCase{"Sliver", {0, 0}, {3, 40}, 8.0f, 0.0f},
                      PanelCase{"SoftBanner", {796, 10}, {1264, 70}, 4.0f, 1.0f},
                      PanelCase{"SoftDisc", {10, 10}, {30, 30}, 10.0f, 1.0f},
                      PanelCase{"SoftSliver", {0, 0}, {3, 40}, 8.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The rim's outer edge is clear and its inner edge as opaque as the fill.
TEST(RoundedRectRimTest, FadesFromTheFillToNothing) {
    const render::PanelMesh mesh = render::RoundedPanel({0, 0}, {100, 40}, 8.0f, 1.0f);
    int outer = 0;
    for (const render::PanelVertex& p : mesh.vertices) {
        EXPECT_TRUE(p.coverage == 0.0f || p.coverage == 1.0f);
        // A clear vertex lies on the outline pushed out by half a pixel.
        if (p.coverage == 0.0f) {
            ++outer;
            const glm::vec2 centre =
                glm::clamp(p.position, glm::vec2(8.0f), glm::vec2(92.0f, 32.0f));
            EXPECT_NEAR(glm::length(p.position - centre), 8.5f, 1e-3f);
        }
    }
    EXPECT_GT(outer, 0);
}

}  // namespace
}  // namespace gf::test
