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

// An object's own box, turned and scaled by its model matrix: the renderer culls a unit shape
// in its object space, so a long thin shape whose box centre is out of view but whose end
// reaches in must be kept.
TEST(BoxOutsideViewTest, TestsAnObjectsBoxInItsOwnSpace) {
    const glm::vec3 lo(-0.5f), hi(0.5f);
    auto rod = [](glm::vec3 at, float turnDegrees) {
        return glm::translate(glm::mat4(1), at) *
               glm::rotate(glm::mat4(1), glm::radians(turnDegrees), glm::vec3(0, 0, 1)) *
               glm::scale(glm::mat4(1), glm::vec3(40.0f, 1.0f, 1.0f));
    };
    // Centred 20 units right of the view at 10 units ahead (where it reaches 10.3 to each side):
    // lying along x, the rod reaches across it.
    EXPECT_FALSE(render::BoxOutsideView(View() * rod({20, 0, 10}, 0.0f), lo, hi));
    // The same rod stood upright stays wholly to the right of the view.
    EXPECT_TRUE(render::BoxOutsideView(View() * rod({20, 0, 10}, 90.0f), lo, hi));
    // Behind the eye, whichever way it lies.
    EXPECT_TRUE(render::BoxOutsideView(View() * rod({0, 0, -25}, 0.0f), lo, hi));
    EXPECT_TRUE(render::BoxOutsideView(View() * rod({0, 0, -25}, 90.0f), lo, hi));
}

}  // namespace
}  // namespace gf::test
