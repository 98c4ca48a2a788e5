/*
 * Drives an agent frame by frame and checks distance covered, stopping, ground height and facing,
 * then that its movement follows scaled game time.
 */
#include <gtest/gtest.h>

#include "navigation/NavMeshAgent.h"
#include "physics/Terrain.h"
#include "services/FrameClock.h"
#include "support/TestEngine.h"

namespace gf::test {
namespace {

TEST(NavMeshAgentTest, ReachesItsDestinationAtItsSpeedOnTheGround) {
    auto engine = MakeEngine();
    Scene& scene = engine->scene();
    // The test keeps the same data the terrain uses, so it can ask for the expected ground height
    // itself.
    auto data = TerrainData::Generate(7, 129, 1024.0f, 14.0f);
    scene.CreateObject("ground").AddComponent<Terrain>().data = data;
    GameObject& tornado = scene.CreateObject("tornado");
    auto& agent = tornado.AddComponent<NavMeshAgent>();
    agent.speed = 10.0f;
    agent.acceleration = 100.0f;
    agent.stoppingDistance = 1.0f;
    agent.Warp({0, 0, 0});
    agent.SetDestination({60, 0, 80});  // 100 units away
    float maxGap = 0.0f;
    StepFrames(*engine, 60 * 5);
    const glm::vec3 half = tornado.transform().position();
    // Five seconds at 10 u/s make 50 units. Reaching that speed at 100 u/s² costs about half a
    // unit, which the tolerance covers.
    EXPECT_NEAR(glm::length(glm::vec2(half.x, half.z)), 50.0f, 1.5f);  // 10 u/s
    for (int i = 0; i < 60 * 6; ++i) {
        engine->Step(kFrame);
        const glm::vec3 p = tornado.transform().position();
        maxGap = std::max(maxGap, std::abs(p.y - data->HeightAt(p.x, p.z)));
    }
    // The agent halts at its stopping distance, not on the point itself.
    EXPECT_NEAR(agent.remainingDistance(), 1.0f, 0.05f);
    EXPECT_LT(maxGap, 1e-4f);
    EXPECT_NEAR(glm::length(agent.velocity()), 0.0f, 1e-3f);
    const glm::vec3 f = tornado.transform().forward();
    EXPECT_NEAR(std::atan2(f.x, f.z), std::atan2(60.0f, 80.0f), 0.02f);  // faces its way
}

TEST(NavMeshAgentTest, RunsInGameTime) {
    auto engine = MakeEngine();
    auto& agent = engine->scene().CreateObject("a").AddComponent<NavMeshAgent>();
    agent.speed = 5.0f;
    // So large that the agent is at full speed at once and the ramp does not blur the distance.
    agent.acceleration = 1e6f;
    agent.SetDestination({100, 0, 0});
    engine->time().SetTimeScale(0.02);
    StepFrames(*engine, 60);
    // One real second is 0.02 s of game time, and 5 * 0.02 = 0.1 units.
    EXPECT_NEAR(agent.transform().position().x, 0.1f, 0.01f);
}

}  // namespace
}  // namespace gf::test
