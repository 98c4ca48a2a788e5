/*
 * Checks the chapter looks, the scenery and the zone display around the player. Plain tests feed
 * tables of inputs to functions that need no scene. The fixture tests pick a built-in level in
 * Prepare, then find objects by name or type in the gameplay scene, move the player or tornado by
 * hand and step the engine. Numbers proved in the plain tests, such as the blink and the bar's
 * share, explain the limits used in the scene tests.
 */
#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "hazards/PlayerHealth.h"
#include "hazards/TornadoAI.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "support/GamePlayFixture.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "view/Camera.h"
#include "view/Environment.h"
#include "view/GroundMarks.h"
#include "view/GroundRing.h"
#include "view/ParticleField.h"
#include "view/SceneryBatch.h"
#include "world/ArrowFacing.h"
#include "world/ChapterLook.h"
#include "world/WorldTerrain.h"
#include "world/ZoneStayBar.h"

namespace gf::test {
namespace {

using Type = world::ChapterLook::Type;

// Levels outside 1 to 25 take the nearest chapter: 0 is still snow and 26 still desert.
TEST(ChapterLookTest, TenSnowTenFarmlandThenDesert) {
    const std::pair<int, Type> cases[] = {{1, Type::Snow},   {10, Type::Snow},   {11, Type::Green},
                                          {20, Type::Green}, {21, Type::Desert}, {25, Type::Desert},
                                          {0, Type::Snow},   {26, Type::Desert}};
    for (const auto& [level, type] : cases)
        EXPECT_EQ(world::ChapterLook::ForLevel(level).type, type) << "level " << level;
}

// The bar is full at the threshold plus 0.1, not at the threshold: 1.05 of 2 gives 1.05 / 2.1 =
// 0.5. The same margin keeps a zero threshold from dividing by zero: 0.05 / 0.1 = 0.5. Shares are
// held between 0 and 1, as the counters 5 and -1 show.
TEST(ZoneStayBarTest, FillsTowardTheWinAndStaysWithinTheBar) {
    const std::tuple<float, float, float> cases[] = {{0.0f, 2.0f, 0.0f},  {1.05f, 2.0f, 0.5f},
                                                     {2.1f, 2.0f, 1.0f},  {5.0f, 2.0f, 1.0f},
                                                     {-1.0f, 2.0f, 0.0f}, {0.05f, 0.0f, 0.5f}};
    for (const auto& [counter, threshold, share] : cases)
        EXPECT_NEAR(world::ZoneStayBar::Progress(counter, threshold), share, 1e-5f)
            << counter << " of " << threshold;
}

// Depth inside is the radius less the distance: 75 - 40 = 35 is beyond the 12-unit warning band,
// 75 - 70 = 5 is within it. The blink is brightest at time 0 and dimmest, at a fifth, 1/6 s later,
// so a whole blink takes 1/3 s.
TEST(ZoneStayBarTest, GlowSteadyDeepInsideBlinkingNearTheEdge) {
    world::ZoneStayBar stay;  // warns within 12 units of the edge
    const std::tuple<float, double, float> cases[] = {
        {40.0f, 1.0 / 6.0, 1.0f},   // 35 inside: steady
        {70.0f, 0.0, 1.0f},         // 5 inside: bright at the blink's top
        {70.0f, 1.0 / 6.0, 0.2f},   // and dim half a blink later
        {80.0f, 1.0 / 6.0, 0.2f}};  // past the edge, not yet out
    for (const auto& [distance, seconds, share] : cases)
        EXPECT_NEAR(stay.GlowShare(distance, 75.0f, seconds), share, 1e-4f)
            << distance << " at " << seconds << " s";
}

// Marks 0, 1 and 2 fill the three slots, then 3 overwrites slot 0 and 4 overwrites slot 1, leaving
// 3, 4, 2. So quads() is in slot order, not in order of age.
TEST(GroundMarksTest, NewestReplaceOldestWhenFull) {
    GroundMarks marks;
    marks.capacity = 3;
    for (int i = 0; i < 5; ++i) {
        GroundQuad q;
        q.colour.w = static_cast<float>(i);
        marks.Add(q);
    }
    ASSERT_EQ(marks.quads().size(), 3u);
    EXPECT_EQ(marks.quads()[0].colour.w, 3.0f);
    EXPECT_EQ(marks.quads()[1].colour.w, 4.0f);
    EXPECT_EQ(marks.quads()[2].colour.w, 2.0f);
}

// Either axis alone raises the bank, on either side of the centre. It is flat as far out as (400,
// -400) but already over 1 unit high at kPlayHalf.
TEST(WorldTerrainTest, BankRisesOnlyPastThePlayableSquare) {
    EXPECT_EQ(world::WorldTerrain::BankRise(0, 0), 0.0f);
    EXPECT_EQ(world::WorldTerrain::BankRise(400, -400), 0.0f);
    EXPECT_GT(world::WorldTerrain::BankRise(world::WorldTerrain::kPlayHalf, 0), 1.0f);
    EXPECT_GT(world::WorldTerrain::BankRise(0, -500), 20.0f);
}

// The gameplay scene of a given level.
struct LevelWorld : GamePlayFixture, ::testing::WithParamInterface<int> {
    void Prepare() override { progress::LevelInfo::UseBuiltIn(GetParam()); }
    Scene& scene() { return engine->scene(); }
};

// ForLevel supplies the expected values, so this checks that the scene carries the look over;
// ChapterLookTest is what ties levels to chapters.
TEST_P(LevelWorld, ChapterSetsTheEnvironmentTypeAndLook) {
    const world::ChapterLook look = world::ChapterLook::ForLevel(GetParam());
    EXPECT_EQ(gm().enviornment, look.type);
    const auto* environment = scene().FindObjectOfType<Environment>();
    ASSERT_NE(environment, nullptr);
    EXPECT_EQ(environment->look.sky, look.outdoor.sky);
    EXPECT_EQ(environment->look.groundLow, look.outdoor.groundLow);
    const auto* fall = Find("Snowfall")->GetComponent<ParticleField>();
    EXPECT_EQ(fall->color, look.fallColour);
}

TEST_P(LevelWorld, WallsAllRoundWithTheWaypointsInside) {
    int walls = 0;
    for (const auto& o : scene().objects())
        if (o->name() == "MapEdge" && o->GetComponent<BoxCollider>()) ++walls;
    EXPECT_EQ(walls, 4);
    const float half = world::WorldTerrain::kPlayHalf;
    for (const Transform* w : Find("WayPoints")->transform().children()) {
        const glm::vec3 p = w->position();
        // The larger of |x| and |z| measures distance from the centre of a square, so each
        // waypoint keeps 50 units from the nearest side.
        EXPECT_LT(std::max(std::abs(p.x), std::abs(p.z)), half - 50.0f) << w->gameObject().name();
    }
}

TEST_P(LevelWorld, LandmarksFromTheSeedNoneSolidNearTheSpawn) {
    const auto* batch = scene().FindObjectOfType<SceneryBatch>();
    ASSERT_NE(batch, nullptr);
    EXPECT_GT(batch->pieces.size(), 300u);
    EXPECT_GT(batch->shadows.size(), 100u);
    // Ground detail (tufts) is marked so the renderer draws it only near the eye.
    int detail = 0;
    for (const SceneryPiece& piece : batch->pieces)
        if (piece.detail) {
            ++detail;
            // The first column of the model matrix is its x axis, and its length is the scale
            // along x.
            EXPECT_LT(glm::length(glm::vec3(piece.model[0])), 2.5f);
        }
    EXPECT_GT(detail, 50);
    EXPECT_LT(detail, static_cast<int>(batch->pieces.size()));  // trees, rocks and barns are not
    const glm::vec3 spawn = Find("SpawnPoint")->transform().position();
    int solids = 0;
    for (const auto& o : scene().objects()) {
        // Counts only fixed landmarks: the boundary walls, things without a box, bodies that
        // physics moves and parts of a larger object are left out.
        if (o->name() == "MapEdge" || !o->GetComponent<BoxCollider>() ||
            o->GetComponent<Rigidbody>() || o->transform().parent())
            continue;
        ++solids;
        const glm::vec3 p = o->transform().position();
        // Measured on the ground plane, so a difference in height can't make up for a landmark too
        // near the spawn.
        EXPECT_GT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(spawn.x, spawn.z)), 30.0f)
            << o->name() << " at " << p.x << ", " << p.z;
    }
    EXPECT_GT(solids, 50);
}

// One level from each range: 1 is snow, 12 farmland and 22 desert, so each LevelWorld test runs
// once per chapter.
INSTANTIATE_TEST_SUITE_P(OneLevelPerChapter, LevelWorld, ::testing::Values(1, 12, 22));

struct LevelOne : GamePlayFixture {
    void Prepare() override { progress::LevelInfo::UseBuiltIn(1); }
};

TEST_F(LevelOne, ArrowKeptOneUnitUpItsShapeOverTheRoof) {
    StepFrames(*engine, 30);
    const glm::vec3 car = Find("player")->transform().position();
    const glm::vec3 arrow = Find("Arrow")->transform().position();
    EXPECT_NEAR(glm::distance(arrow, car + glm::vec3(0, 1, 0)), 0.0f, 1e-3f);
    // The drawn shape floats well over the roof and points at the tornado's side.
    EXPECT_GT(Find("ArrowShape")->transform().position().y, car.y + 3.0f);
    EXPECT_TRUE(Active("ArrowHead"));
    const glm::vec3 tornado = Find("tornado")->transform().position() - car;
    const glm::vec3 pointing = Find("Arrow")->transform().forward();
    // Height is dropped from both directions, so only the headings are compared; a cosine of 0.99
    // allows about 8°.
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(pointing.x, pointing.z)),
                       glm::normalize(glm::vec2(tornado.x, tornado.z))),
              0.99f);
}

// Only the sideways and upward parts of the direction count for the roll. For (1, 0, 0) the face
// must reach +x, so -sin a = 1 and a = -90°; (-1, 0, 3) gives 90° whatever its z. With neither
// part, as in (0, 0, 1), the roll is 0.
TEST(ArrowFacingTest, RollsItsFaceTowardTheViewerAndRisesOnlyPointingAway) {
    // (to the viewer, roll in degrees): a roll by a turns the face +y to (-sin a, cos a, 0).
    const std::pair<glm::vec3, float> rolls[] = {{{0, 1, -1}, 0.0f},  {{1, 0, 0}, -90.0f},
                                                 {{-1, 0, 3}, 90.0f}, {{1, -1, 0}, -135.0f},
                                                 {{1, 1, 0}, -45.0f}, {{0, 0, 1}, 0.0f}};
    for (const auto& [toViewer, degrees] : rolls)
        EXPECT_NEAR(glm::degrees(world::ArrowFacing::RollTowards(toViewer)), degrees, 1e-3f)
            << toViewer.x << " " << toViewer.y << " " << toViewer.z;
    world::ArrowFacing facing;
    const glm::vec3 ahead(0, 0, 1);
    // The rise is `raise` times the cosine between the two flat headings, never below zero. At 45°
    // that is 0.7071 of it, and at a right angle or pointing back it is 0. The -0.3 of height
    // below changes nothing, since height is dropped first.
    EXPECT_FLOAT_EQ(facing.RiseFor(ahead, ahead), facing.raise);
    EXPECT_FLOAT_EQ(facing.RiseFor({0, -0.3f, 2}, ahead), facing.raise);  // downhill alike
    EXPECT_NEAR(facing.RiseFor({1, 0, 1}, ahead), facing.raise * 0.7071f, 1e-3f);
    EXPECT_FLOAT_EQ(facing.RiseFor({1, 0, 0}, ahead), 0.0f);
    EXPECT_FLOAT_EQ(facing.RiseFor({0, 0, -1}, ahead), 0.0f);
    EXPECT_FLOAT_EQ(facing.RiseFor({0, 1, 0}, ahead), 0.0f);  // straight up: no way to tell
}

TEST_F(LevelOne, ArrowShowsItsFaceToTheCameraWhereverTheTornadoIs) {
    StepFrames(*engine, 30);
    const Transform& shape = Find("ArrowShape")->transform();
    const Transform& eye = engine->scene().FindObjectOfType<Camera>()->transform();
    // The cosine between the shape's face and the way to the camera: 1 is full on, 0 is edge on,
    // and the 0.6 asked for is about 53° off. Both transforms are references, so each call reads
    // the current frame.
    auto faceToCamera = [&] {
        return glm::dot(shape.up(), glm::normalize(eye.position() - shape.position()));
    };
    EXPECT_GT(faceToCamera(), 0.6f) << "ahead";
    // To either side of the view, where a shape turned only with the arrow shows its edge.
    GameObject* tornado = Find("tornado");
    for (const float side : {1.0f, -1.0f}) {
        for (int i = 0; i < 10; ++i) {
            const glm::vec3 car = Find("player")->transform().position();
            // Placed again before each step, so that it stays 150 units to the side of wherever
            // the car and the view have got to.
            tornado->transform().SetPosition(car + eye.right() * (150.0f * side));
            engine->Step(kFrame);
        }
        EXPECT_GT(faceToCamera(), 0.6f) << "side " << side;
        const glm::vec3 to = tornado->transform().position() - shape.position();
        EXPECT_GT(glm::dot(glm::normalize(glm::vec2(shape.forward().x, shape.forward().z)),
                           glm::normalize(glm::vec2(to.x, to.z))),
                  0.95f)
            << "side " << side;
    }
}

TEST_F(LevelOne, SameSeedSameLandmarks) {
    const auto* first = engine->scene().FindObjectOfType<SceneryBatch>();
    // A copy, because the switch below loads the scene anew and `first` belongs to the old one.
    const std::vector<SceneryPiece> pieces = first->pieces;
    ASSERT_TRUE(engine->scenes().SwitchNow("GamePlay"));
    engine->Step(kFrame);
    const auto* again = engine->scene().FindObjectOfType<SceneryBatch>();
    ASSERT_EQ(again->pieces.size(), pieces.size());
    // A sample across the whole batch; the size check above keeps the index in range for both
    // lists.
    for (std::size_t i = 0; i < pieces.size(); i += 37)
        EXPECT_EQ(again->pieces[i].model, pieces[i].model) << "piece " << i;
}

TEST_F(LevelOne, RingAtTheZoneRadiusAndStayBarFillsThenEmpties) {
    auto* tornado = engine->scene().FindObjectOfType<hazards::TornadoAI>();
    ASSERT_NE(tornado, nullptr);
    const float radius = tornado->gameObject().GetComponent<SphereCollider>()->radius;
    StepFrames(*engine, 2);
    EXPECT_FLOAT_EQ(Find("DangerZoneRing")->GetComponent<GroundRing>()->radius, radius);
    EXPECT_EQ(radius, 75.0f);  // 80 less level 1's 5
    auto* bar = Find("zoneStayBar")->GetComponent<Slider>();
    EXPECT_FALSE(Active("zoneCounterGlow"));
    EXPECT_TRUE(Active("zoneCounterPlate"));
    // Into the zone, away from the core, and stay there.
    GameObject* player = Find("player");
    // Has to run before each step: it follows the tornado's present position and clears the
    // velocity, so the distance holds although either could move.
    auto park = [&](float distance) {
        const glm::vec3 c = tornado->transform().position();
        player->transform().SetPosition(c + glm::vec3(distance, 2.0f, 0.0f));
        player->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    };
    // 330 frames, which is 5.5 s at 60 a second.
    for (int i = 0; i < 60 * 5 + 30; ++i) {
        park(50.0f);
        engine->Step(kFrame);
    }
    EXPECT_TRUE(Active("zoneCounterGlow"));
    EXPECT_FALSE(Active("zoneCounterPlate"));
    // So a unit takes 5 s. The 2.1 is the threshold of 2 plus the 0.1 that Progress adds, while
    // the label shows 1.1 as 1.
    EXPECT_NEAR(bar->value(), 1.1f / 2.1f, 0.03f);  // 5.5 s: 1.1 of the 2.1 units to pass
    EXPECT_EQ(Find("dangerZoneTimerText")->GetComponent<Text>()->text, "1/2 Sec");
    const Image* glow = Find("zoneCounterGlow")->GetComponent<Image>();
    const float steady = glow->color.w;
    float dimmest = steady;
    // 20 frames are 1/3 s, one whole blink, so the dimmest moment is met wherever in the blink the
    // loop starts. At 5 units inside, the player is within the 12-unit warning band.
    for (int i = 0; i < 20; ++i) {  // near the edge the glow blinks
        park(radius - 5.0f);
        engine->Step(kFrame);
        dimmest = std::min(dimmest, glow->color.w);
    }
    EXPECT_LT(dimmest, steady * 0.5f);
    for (int i = 0; i < 30; ++i) {
        // Well past the radius of 75, so the stay ends and the bar must empty within half a
        // second.
        park(200.0f);
        engine->Step(kFrame);
    }
    EXPECT_FALSE(Active("zoneCounterGlow"));
    EXPECT_TRUE(Active("zoneCounterPlate"));
    EXPECT_EQ(bar->value(), 0.0f);
}

TEST_F(LevelOne, AHitFlashesTheHealthBarsHaloWhichFadesOut) {
    StepFrames(*engine, 30);
    EXPECT_FALSE(Active("healthFlash")) << "the vehicle's bar set up at the spawn is no hit";
    auto* health = Find("player")->GetComponent<hazards::PlayerHealth>();
    auto* halo = Find("healthFlash")->GetComponent<Image>();
    health->TakeDamage(20.0f);
    StepFrames(*engine, 1);
    EXPECT_TRUE(Active("healthFlash"));
    const float bright = halo->color.w;
    EXPECT_GT(bright, 0.8f);
    // By this point 16 frames, about 0.27 s, have passed since the hit; after the next 30 the halo
    // must be switched off, not just faint.
    StepFrames(*engine, 15);
    EXPECT_LT(halo->color.w, bright * 0.7f) << "fading";
    StepFrames(*engine, 30);
    EXPECT_FALSE(Active("healthFlash"));
}

TEST_F(LevelOne, TheRedRingMarksWhereTheCoreDestroys) {
    auto* tornado = engine->scene().FindObjectOfType<hazards::TornadoAI>();
    ASSERT_NE(tornado, nullptr);
    StepFrames(*engine, 2);
    const float radius = Find("CoreRing")->GetComponent<GroundRing>()->radius;
    GameObject* player = Find("player");
    auto* health = player->GetComponent<hazards::PlayerHealth>();
    // Follows the tornado each frame, so the distance to its centre is held for the whole stay.
    auto parkFor = [&](float distance, int frames) {
        for (int i = 0; i < frames; ++i) {
            const glm::vec3 c = tornado->transform().position();
            player->transform().SetPosition(c + glm::vec3(0.0f, 1.0f, distance));
            player->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
            engine->Step(kFrame);
        }
    };
    // The outside case goes first, since a player already dead could not show that the ring's
    // outside spares it. Two units either way tie the drawn radius closely to the deadly one.
    parkFor(radius + 2.0f, 30);
    EXPECT_FALSE(health->dead) << "just outside the red ring";
    parkFor(radius - 2.0f, 2);
    EXPECT_TRUE(health->dead) << "just inside it";
}

}  // namespace
}  // namespace gf::test
