#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/FrustumCull.h"

namespace gf::test {
namespace {

// A view from the origin along +z (left-handed, as the renderer's), 60 degrees high, 16:9,
// from 0.5 to 100 units.
glm::mat4 View() {
    return glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.5f, 100.0f) *
           glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
}

// A box is culled only when wholly beyond one plane of the view (at 10 units the view reaches
// 5.77 up and down): one that straddles the view or reaches into it is kept.
TEST(BoxOutsideViewTest, KeepsABoxThatReachesIntoTheView) {
    EXPECT_FALSE(render::BoxOutsideView(View(), {-50, -1, -5}, {50, 1, 5}));
    EXPECT_TRUE(render::BoxOutsideView(View(), {-5, -1, -20}, {5, 1, -1}));   // behind
    EXPECT_TRUE(render::BoxOutsideView(View(), {-1, 6, 9}, {1, 8, 10}));      // above, at 10 units
    EXPECT_FALSE(render::BoxOutsideView(View(), {-1, 5, 9}, {1, 8, 10}));     // its bottom in view
    EXPECT_TRUE(render::BoxOutsideView(View(), {-1, -1, 101}, {1, 1, 120}));  // past the far end
}

}  // namespace
}  // namespace gf::test
