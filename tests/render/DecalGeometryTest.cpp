#include <gtest/gtest.h>

#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "physics/Terrain.h"
#include "render/DecalGeometry.h"
#include "support/TestEngine.h"
#include "view/GroundRing.h"

namespace gf::test {
namespace {

// A ring of radius 20 on flat ground, seen whole from straight above.
struct RingTest : ::testing::Test {
    std::unique_ptr<Engine> engine = MakeEngine();
    TerrainData flat{65, 256.0f};
    GroundRing* ring = nullptr;
    const glm::mat4 above = glm::ortho(-40.0f, 40.0f, -40.0f, 40.0f, -50.0f, 50.0f) *
                            glm::lookAt(glm::vec3(0, 20, 0), glm::vec3(0), glm::vec3(0, 0, 1));
    std::vector<render::ColouredVertex> v;
    std::vector<unsigned> idx;

    void SetUp() override {
        ring = &engine->scene().CreateObject("ring").AddComponent<GroundRing>();
        ring->radius = 20.0f;
        ring->width = 3.0f;
    }
};

// Each piece's far end is the next one's near end, so the band has no breaks and no steps at
// its edges: two playtests read either as the ring broken into pieces. Round the ring the ends
// are one set of vertices, shared.
TEST_F(RingTest, PiecesMeetEndToEndAllTheWayRound) {
    render::AddRing(v, idx, {&flat, nullptr}, *ring, 1.5, above, 2.0f, 0);
    const std::size_t pieces = 40;  // 2 a unit of radius
    ASSERT_EQ(idx.size(), pieces * 12);
    EXPECT_EQ(v.size(), (pieces + 1) * 3);  // the first piece's near end, then every far end
    // A piece's two quads across the band: its near end's inner edge, middle and outer edge, and
    // its far end's.
    auto nearEnd = [&](std::size_t i, std::size_t k) {
        return v[idx[i * 12 + std::array<std::size_t, 3>{0, 1, 7}[k]]];
    };
    auto farEnd = [&](std::size_t i, std::size_t k) {
        return v[idx[i * 12 + std::array<std::size_t, 3>{5, 2, 8}[k]]];
    };
    for (std::size_t i = 0; i < pieces; ++i) {
        const std::size_t next = (i + 1) % pieces;
        for (std::size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(testing::Message() << "piece " << i << ", vertex " << k);
            EXPECT_NEAR(glm::distance(farEnd(i, k).position, nearEnd(next, k).position), 0.0f,
                        1e-3f);
            EXPECT_NEAR(farEnd(i, k).colour.w, nearEnd(next, k).colour.w, 1e-6f);
        }
        // The middle of the band lies on the radius, its edges clear.
        const glm::vec3 middle = nearEnd(i, 1).position;
        EXPECT_NEAR(glm::length(glm::vec2(middle.x, middle.z)), 20.0f, 1e-3f);
        EXPECT_GT(nearEnd(i, 1).colour.w, 0.5f);
        EXPECT_EQ(nearEnd(i, 0).colour.w, 0.0f);
    }
}

// Looking away, no piece is added at all.
TEST_F(RingTest, PiecesOutOfViewAreLeftOut) {
    const glm::mat4 aside =
        glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, -50.0f, 50.0f) *
        glm::lookAt(glm::vec3(500, 20, 0), glm::vec3(500, 0, 0), glm::vec3(0, 0, 1));
    render::AddRing(v, idx, {&flat, nullptr}, *ring, 0.0, aside, 2.0f, 3);
    EXPECT_TRUE(v.empty());
    EXPECT_TRUE(idx.empty());
}

}  // namespace
}  // namespace gf::test
