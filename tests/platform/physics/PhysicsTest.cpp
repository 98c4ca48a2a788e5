/*
 * Runs small scenes through a real engine and checks what physics reports and where bodies end up.
 * The fixture gives each test a new engine and helpers that add balls with a Rigidbody and trigger
 * spheres without one. Tests advance time in fixed steps, then read back transforms, velocities,
 * ray hits or the lines a ContactLog has gathered. Contacts are logged while the engine steps, or
 * at once when an object is deactivated.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/Terrain.h"
#include "support/TestEngine.h"

namespace gf::test {
namespace {

constexpr double kStep = 0.02;  // one fixed step per frame

// Notes every contact callback as "Kind:other-object".
class ContactLog : public Component {
  public:
    std::vector<std::string> lines;
    Collider* lastOther = nullptr;

  protected:
    void OnTriggerEnter(Collider& o) override { Note("TriggerEnter", o); }
    void OnTriggerStay(Collider& o) override { Note("TriggerStay", o); }
    void OnTriggerExit(Collider& o) override { Note("TriggerExit", o); }
    void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider); }

  private:
    void Note(const char* kind, Collider& o) {
        lines.push_back(std::string(kind) + ":" + o.gameObject().name());
        lastOther = &o;
    }
};

int CountOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

struct PhysicsTest : ::testing::Test {
    // Declared before scene, which is bound from it: members are initialised in this order.
    std::unique_ptr<Engine> engine = MakeEngine();
    Scene& scene = engine->scene();

    // Gravity is off unless asked for, so a ball moves by the velocity or force a test gives it.
    GameObject& Ball(const std::string& name, glm::vec3 at, bool gravity = false) {
        GameObject& o = scene.CreateObject(name);
        o.transform().localPosition = at;
        auto& rb = o.AddComponent<Rigidbody>();
        rb.SetUseGravity(gravity);
        o.AddComponent<SphereCollider>().radius = 0.5f;
        return o;
    }
    GameObject& Zone(glm::vec3 at, float radius) {
        GameObject& o = scene.CreateObject("zone");
        o.transform().localPosition = at;
        auto& s = o.AddComponent<SphereCollider>();
        s.isTrigger = true;
        s.radius = radius;
        return o;
    }
};

TEST_F(PhysicsTest, BodyDrivenThroughATriggerEntersStaysAndExitsOnce) {
    GameObject& zone = Zone({0, 0, 0}, 5.0f);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    GameObject& ball = Ball("ball", {-10, 0, 0});
    auto& ballLog = ball.AddComponent<ContactLog>();
    ball.GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    StepFrames(*engine, 150, kStep);  // 3 s: from x=-10 to x=+20

    const auto& l = zoneLog.lines;
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.front(), "TriggerEnter:ball");
    EXPECT_EQ(l.back(), "TriggerExit:ball");
    EXPECT_EQ(CountOf(l, "TriggerEnter:ball"), 1);
    EXPECT_EQ(CountOf(l, "TriggerExit:ball"), 1);
    // Inside while |x| < 5.5 (radii touching): 11 units at 10 u/s, about 55 steps.
    EXPECT_NEAR(CountOf(l, "TriggerStay:ball"), 54, 2);
    // The moving side hears it too.
    EXPECT_EQ(CountOf(ballLog.lines, "TriggerEnter:zone"), 1);
    EXPECT_EQ(CountOf(ballLog.lines, "TriggerExit:zone"), 1);
    EXPECT_NEAR(ball.transform().position().x, 20.0f, 0.3f);
}

TEST_F(PhysicsTest, DeactivatingABodyInsideDeliversOneExit) {
    auto& zoneLog = Zone({0, 0, 0}, 5.0f).AddComponent<ContactLog>();
    GameObject& ball = Ball("ball", {0, 0, 0});
    StepFrames(*engine, 5, kStep);
    EXPECT_EQ(zoneLog.lines.front(), "TriggerEnter:ball");
    ball.SetActive(false);
    // No step runs between the two lines above and this one, so the exit has to be delivered
    // inside SetActive itself.
    EXPECT_EQ(zoneLog.lines.back(), "TriggerExit:ball");
    const std::size_t count = zoneLog.lines.size();
    StepFrames(*engine, 5, kStep);
    EXPECT_EQ(zoneLog.lines.size(), count);  // no stays, no second exit
    ball.SetActive(true);
    StepFrames(*engine, 2, kStep);
    // Waking up inside the zone counts as a new entry, and destroying the ball below brings the
    // second exit.
    EXPECT_EQ(CountOf(zoneLog.lines, "TriggerEnter:ball"), 2);
    scene.Destroy(ball);
    StepFrames(*engine, 2, kStep);
    EXPECT_EQ(CountOf(zoneLog.lines, "TriggerExit:ball"), 2);
}

TEST_F(PhysicsTest, ChildColliderBelongsToTheParentBodyAndReportsItsTag) {
    auto& zoneLog = Zone({0, 0, 0}, 3.0f).AddComponent<ContactLog>();
    GameObject& car = scene.CreateObject("car");
    car.transform().localPosition = {-8, 0, 0};
    auto& rb = car.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.mass = 1000.0f;
    car.AddComponent<BoxCollider>().size = {2, 1, 4};
    GameObject& body = scene.CreateObject("body", &car);
    body.SetTag("Player");
    body.transform().localPosition = {0, 0, 0};
    body.AddComponent<BoxCollider>().size = {1, 1, 1};
    rb.SetVelocity({8, 0, 0});
    // 0.6 s at 8 u/s brings the car from x=-8 to -3.2. Its own box reaches 1 unit ahead, to -2.2,
    // and the child's 0.5, to -2.7, so both are inside the zone's radius of 3.
    StepFrames(*engine, 30, kStep);
    ASSERT_NE(zoneLog.lastOther, nullptr);
    // Whichever of the two boxes was logged last, its body must be the car's, since the child has
    // none of its own.
    EXPECT_EQ(zoneLog.lastOther->attachedRigidbody(), &rb);
    // Both colliders of the car are reported, each by its own object.
    EXPECT_EQ(CountOf(zoneLog.lines, "TriggerEnter:car"), 1);
    EXPECT_EQ(CountOf(zoneLog.lines, "TriggerEnter:body"), 1);
    EXPECT_TRUE(body.GetComponent<BoxCollider>()->gameObject().CompareTag("Player"));
}

TEST_F(PhysicsTest, CollisionEnterOncePerContact) {
    GameObject& floor = scene.CreateObject("floor");
    // One unit thick around y=0, so its top is at 0.5 and a ball of radius 0.5 rests with its
    // centre at 1.0.
    floor.AddComponent<BoxCollider>().size = {20, 1, 20};
    auto& floorLog = floor.AddComponent<ContactLog>();
    GameObject& ball = Ball("ball", {0, 1.5f, 0}, true);
    auto& ballLog = ball.AddComponent<ContactLog>();
    StepFrames(*engine, 100, kStep);
    EXPECT_EQ(CountOf(ballLog.lines, "CollisionEnter:floor"), 1);
    EXPECT_EQ(CountOf(floorLog.lines, "CollisionEnter:ball"), 1);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f);  // resting on the floor top at 0.5
    // Thrown up at 6 u/s, the ball is back after 2 * 6 / 9.81 = 1.22 s, about 61 steps, so the 100
    // below cover one exit and one new landing.
    ball.GetComponent<Rigidbody>()->SetVelocity({0, 6, 0});
    StepFrames(*engine, 100, kStep);
    EXPECT_EQ(CountOf(ballLog.lines, "CollisionExit:floor"), 1);
    EXPECT_EQ(CountOf(ballLog.lines, "CollisionEnter:floor"), 2);
}

struct ForceCase {
    ForceMode mode;
    glm::vec3 amount;
    // True for modes that act over time and are added again before each step, false for one-off
    // kicks.
    bool everyStep;
    float expectedSpeed;  // after 1 s
};

TEST_F(PhysicsTest, ForcesMoveABodyTheRightWay) {
    const ForceCase cases[] = {
        {ForceMode::Force, {10, 0, 0}, true, 5.0f},  // 2 kg: a = 5
        {ForceMode::Acceleration, {2, 0, 0}, true, 2.0f},
        {ForceMode::Impulse, {10, 0, 0}, false, 5.0f},
        {ForceMode::VelocityChange, {3, 0, 0}, false, 3.0f},
    };
    int i = 0;
    for (const auto& c : cases) {
        // The balls of earlier cases stay in the scene, still moving along x; 10 units apart in z
        // they can't touch.
        GameObject& o = Ball("b" + std::to_string(i), {0, 0, 10.0f * static_cast<float>(i)});
        ++i;
        auto& rb = *o.GetComponent<Rigidbody>();
        // With 2 kg, the modes that divide by mass turn 10 into 5, while Acceleration and
        // VelocityChange give their amount unchanged, so a mix-up shows in the speed.
        rb.mass = 2.0f;
        rb.drag = 0.0f;
        StepFrames(*engine, 1, kStep);
        for (int step = 0; step < 50; ++step) {
            if (c.everyStep || step == 0) rb.AddForce(c.amount, c.mode);
            engine->Step(kStep);
        }
        EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 0.05f) << static_cast<int>(c.mode);
        EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-4f);
        EXPECT_GT(o.transform().position().x, 0.5f);
    }
}

TEST_F(PhysicsTest, GravityOffFloatsAndOnFalls) {
    GameObject& floating = Ball("floating", {0, 10, 0}, true);
    GameObject& falling = Ball("falling", {5, 10, 0}, true);
    floating.GetComponent<Rigidbody>()->SetUseGravity(false);
    StepFrames(*engine, 50, kStep);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 10.0f);
    // 0.5 * g * t^2 for 1 s leaves about 5.1. Stepping velocity before position at 0.02 s would
    // fall about 0.1 further, which the tolerance takes in.
    EXPECT_NEAR(falling.transform().position().y, 10.0f - 0.5f * 9.81f, 0.2f);
    floating.GetComponent<Rigidbody>()->SetAngularVelocity({6, 6, 6});
    StepFrames(*engine, 10, kStep);
    EXPECT_NEAR(floating.GetComponent<Rigidbody>()->angularVelocity().x, 6.0f, 0.2f);
    EXPECT_NE(floating.transform().rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(PhysicsTest, TeleportingATransformMovesItsBody) {
    GameObject& rock = Ball("rock", {0, 0, 0});
    rock.GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    StepFrames(*engine, 5, kStep);
    // Five steps at 1 u/s add 0.1 to the new x of 50. A body that missed the jump would be at 0.2
    // and pull the transform back.
    rock.transform().SetPosition({50, 10, 0});
    StepFrames(*engine, 5, kStep);
    EXPECT_NEAR(rock.transform().position().x, 50.1f, 0.01f);  // velocity kept
    EXPECT_FLOAT_EQ(rock.transform().position().y, 10.0f);
}

TEST_F(PhysicsTest, RayCastHitsTheTerrainAtItsHeight) {
    auto data = TerrainData::Generate(42, 129, 1024.0f, 14.0f);
    GameObject& ground = scene.CreateObject("ground");
    ground.AddComponent<TerrainCollider>().terrain = data;
    // 129 samples over 1024 units lie 8 apart, so (0, 0) falls on a sample and (3.9, 4.1) right
    // beside the middle of a cell, where its two triangles meet.
    const glm::vec2 points[] = {{0, 0}, {123.4f, -77.7f}, {-400, 380}, {3.9f, 4.1f}};
    for (const auto& p : points) {
        RaycastHit hit;
        ASSERT_TRUE(engine->physics().Raycast({p.x, 100, p.y}, {0, -1, 0}, 500.0f, &hit));
        EXPECT_NEAR(hit.point.y, data->HeightAt(p.x, p.y), 0.02f) << p.x << "," << p.y;
        EXPECT_EQ(hit.collider, ground.GetComponent<TerrainCollider>());
        EXPECT_GT(hit.normal.y, 0.9f);  // gentle hills
    }
    EXPECT_FALSE(engine->physics().Raycast({0, 100, 0}, {0, 1, 0}, 500.0f));
    // Backs up the checks above: on flat ground a wrong row or column would still give the right
    // height.
    EXPECT_GT(data->maxHeight() - data->minHeight(), 10.0f);
}

TEST_F(PhysicsTest, TriggersAreSkippedByRayCastsUnlessAsked) {
    Zone({0, 0, 0}, 5.0f);
    RaycastHit hit;
    EXPECT_FALSE(engine->physics().Raycast({0, 20, 0}, {0, -1, 0}, 50.0f, &hit));
    // The last argument lets triggers in. No step has run since the zone was created, so a ray
    // cast must see new colliders at once. From y=20 down to the sphere's top at 5 is 15.
    ASSERT_TRUE(engine->physics().Raycast({0, 20, 0}, {0, -1, 0}, 50.0f, &hit, true));
    EXPECT_NEAR(hit.distance, 15.0f, 0.01f);
}

}  // namespace
}  // namespace gf::test
