#include <gtest/gtest.h>

#include "render/UiFills.h"

namespace gf::test {
namespace {

render::PanelMesh Square(glm::vec2 min, glm::vec2 max, float coverage = 1.0f) {
    return {{{min, coverage}, {{max.x, min.y}, coverage}, {max, coverage}, {{min.x, max.y}, 1.0f}},
            {0, 1, 2, 0, 2, 3}};
}

struct OrderCase {
    const char* name;
    glm::vec2 coveredMin, coveredMax;  // drawn before the fill, through the atlas
    glm::vec2 min, max;                // the fill
    float reach;                       // how far its rim stands out
    bool taken;
};

class UiFillsOrderTest : public ::testing::TestWithParam<OrderCase> {};

// A fill may be drawn ahead of the UI only where nothing drawn before it lies: else the label of
// a widget under a dialog would show through the dialog's panel.
TEST_P(UiFillsOrderTest, TakesAFillOnlyClearOfWhatWasDrawnBefore) {
    const OrderCase c = GetParam();
    render::UiFills fills;
    fills.Cover(c.coveredMin, c.coveredMax);
    EXPECT_EQ(fills.Take(c.min, c.max, c.reach, Square(c.min, c.max), 0xFF336699u), c.taken);
    EXPECT_EQ(fills.vertices().size(), c.taken ? 4u : 0u);
    EXPECT_EQ(fills.indices().size(), c.taken ? 6u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, UiFillsOrderTest,
    ::testing::Values(
        OrderCase{"apart", {0, 0}, {100, 30}, {200, 0}, {300, 30}, 0.0f, true},
        OrderCase{"over", {0, 0}, {100, 30}, {50, 10}, {150, 40}, 0.0f, false},
        OrderCase{"inside", {0, 0}, {400, 400}, {50, 50}, {60, 60}, 0.0f, false},
        OrderCase{"around", {50, 50}, {60, 60}, {0, 0}, {400, 400}, 0.0f, false},
        // Within a pixel a shared edge may be rasterised by both.
        OrderCase{"touching", {0, 0}, {100, 30}, {100.5f, 0}, {200, 30}, 0.0f, false},
        OrderCase{"a pixel apart", {0, 0}, {100, 30}, {101.5f, 0}, {200, 30}, 0.0f, true},
        OrderCase{"rim reaching", {0, 0}, {100, 30}, {101.2f, 0}, {200, 30}, 0.5f, false},
        OrderCase{
            "given the wrong way round", {100, 30}, {0, 0}, {50, 10}, {150, 40}, 0.0f, false}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(UiFillsTest, KeepsFillsInOrderWithCoverageInTheirAlpha) {
    render::UiFills fills;
    ASSERT_TRUE(fills.Take({0, 0}, {10, 10}, 0.0f, Square({0, 0}, {10, 10}), 0xC8102030u));
    // The second panel's vertices follow the first's and its indices point at them; a vertex
    // of a soft rim carries its share of the colour's alpha, the colour itself untouched.
    ASSERT_TRUE(fills.Take({20, 0}, {30, 10}, 0.5f, Square({20, 0}, {30, 10}, 0.5f), 0xC8405060u));
    ASSERT_EQ(fills.vertices().size(), 8u);
    EXPECT_EQ(fills.vertices()[0].colour, 0xC8102030u);
    EXPECT_EQ(fills.vertices()[4].colour, 0x64405060u);  // 200 * 0.5
    EXPECT_EQ(fills.vertices()[7].colour, 0xC8405060u);
    EXPECT_EQ(fills.vertices()[5].position, glm::vec2(30, 0));
    const std::vector<unsigned> second(fills.indices().begin() + 6, fills.indices().end());
    EXPECT_EQ(second, (std::vector<unsigned>{4, 5, 6, 4, 6, 7}));
    // Fills do not cover one another: they keep their own order among themselves.
    EXPECT_TRUE(fills.Take({5, 5}, {25, 8}, 0.0f, Square({5, 5}, {25, 8}), 0xFF000000u));
}

TEST(UiFillsTest, ANewFrameStartsClear) {
    render::UiFills fills;
    fills.Cover({0, 0}, {1280, 720});
    EXPECT_FALSE(fills.Take({10, 10}, {20, 20}, 0.0f, Square({10, 10}, {20, 20}), 0xFF000000u));
    ASSERT_TRUE(fills.vertices().empty());
    fills.Clear();
    EXPECT_TRUE(fills.Take({10, 10}, {20, 20}, 0.0f, Square({10, 10}, {20, 20}), 0xFF000000u));
    fills.Clear();
    EXPECT_TRUE(fills.vertices().empty());
    EXPECT_TRUE(fills.indices().empty());
}

}  // namespace
}  // namespace gf::test
