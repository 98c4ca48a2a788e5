/*
 * Checks how the tornado's visual layers turn by stepping the engine and reading headings back
 * from the transforms. The first test builds a funnel by hand with known speeds, so exact angles
 * can be expected; the second takes the complete visual and checks its layers and the ratio
 * between foot and top.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "hazards/TornadoFunnel.h"
#include "hazards/TornadoHolder.h"
#include "scenes/TornadoVisual.h"
#include "services/FrameClock.h"
#include "support/TestEngine.h"

namespace gf::test {
namespace {

// Heading of the turned +Z axis about Y, in degrees. It wraps at 180, so a longer turn would read
// as a smaller or opposite one.
float Yaw(const Transform& t) {
    const glm::vec3 f = t.rotation() * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

struct TornadoVisualTest : ::testing::Test {
    std::unique_ptr<Engine> engine = MakeEngine();
    Scene& scene = engine->scene();
};

TEST_F(TornadoVisualTest, FunnelBandsTurnFasterNearTheGroundInGameTime) {
    GameObject& funnel = scene.CreateObject("Funnel");
    auto& spin = funnel.AddComponent<hazards::TornadoFunnel>();
    spin.groundSpeed = -300.0f;
    spin.topSpeed = -30.0f;
    for (int i = 0; i < 3; ++i) spin.bands.emplace_back(&scene.CreateObject("Band", &funnel));
    // The middle of three bands lies halfway: (-300 - 30) / 2 = -165 degrees a second.
    EXPECT_FLOAT_EQ(spin.SpeedOf(1), -165.0f);
    StepFrames(*engine, 6);  // 0.1 s; the component starts in the first frame
    // Each speed times 0.1 s, from the ground band up.
    const float expected[] = {-30.0f, -16.5f, -3.0f};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Yaw(spin.bands[i]->transform()), expected[i], 0.05f);
    engine->time().SetTimeScale(0.02);  // the pause panel's
    StepFrames(*engine, 6);
    // 0.1 s at scale 0.02 is 0.002 s of game time, which at -300 adds -0.6 degrees.
    EXPECT_NEAR(Yaw(spin.bands[0]->transform()), -30.0f - 0.6f, 0.05f);
}

TEST_F(TornadoVisualTest, TheFourLayersSpinAndTheFootOutrunsTheTop) {
    GameObject& tornado = scene.CreateObject("tornado");
    scenes::BuildTornadoVisual(scene, tornado);
    GameObject* holder = scene.Find("TornadoVisual");
    ASSERT_NE(holder, nullptr);
    auto* layers = holder->GetComponent<hazards::TornadoHolder>();
    ASSERT_NE(layers, nullptr);
    const char* names[] = {"Funnel", "Cloud", "Cone", "Shards"};
    ASSERT_EQ(layers->rotationObjects.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(layers->rotationObjects[i]->name(), names[i]);
    auto* funnel = layers->rotationObjects[0]->GetComponent<hazards::TornadoFunnel>();
    ASSERT_NE(funnel, nullptr);
    ASSERT_GE(funnel->bands.size(), 4u);
    EXPECT_EQ(funnel->bands.front()->name(), "Dust");
    StepFrames(*engine, 6);  // 0.1 s of turning
    const float foot = Yaw(funnel->bands.front()->transform()),
                top = Yaw(funnel->bands.back()->transform());
    EXPECT_LT(foot, -30.0f);
    EXPECT_LT(top, 0.0f);
    EXPECT_GT(std::abs(foot), 3.0f * std::abs(top));
}

}  // namespace
}  // namespace gf::test
