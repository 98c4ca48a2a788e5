/*
 * Checks the slipping tyres of WheelCollider on a whole car. The fixture puts a car on flat
 * ground, lets it settle and sets it rolling; tests then brake or push it and judge the tyres by
 * the slip ratio or by how far the car drifts. The wheel and body pointers lead into the current
 * engine, so a rebuild replaces them together with it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "physics/Terrain.h"
#include "physics/WheelCollider.h"
#include "support/TestEngine.h"

namespace gf::test {
namespace {

constexpr double kTyreStep = 0.02;
constexpr float kRadius = 0.36f;

// A 1.2-t box on four slipping tyres, rolling at 20 m/s along +z on flat ground.
struct SlipTyreTest : ::testing::Test {
    std::unique_ptr<Engine> engine;
    std::vector<WheelCollider*> wheels;
    Rigidbody* body = nullptr;

    void SetUp() override { Build(); }
    // A fresh scene with the car rolling.
    void Build() {
        engine = MakeEngine();
        // The old engine went with the assignment above, and these pointers led into it.
        wheels.clear();
        Scene& s = engine->scene();
        s.CreateObject("ground").AddComponent<TerrainCollider>().terrain =
            std::make_shared<TerrainData>(65, 2048.0f);
        GameObject& root = s.CreateObject("car");
        root.transform().localPosition = {0, 0.2f, -600};
        body = &root.AddComponent<Rigidbody>();
        body->mass = 1200.0f;
        body->centerOfMass = {0, 0.45f, 0};
        GameObject& shell = s.CreateObject("shell", &root);
        shell.transform().localPosition = {0, 1.0f, 0};
        shell.AddComponent<BoxCollider>().size = {1.8f, 0.7f, 4.0f};
        for (float x : {-0.8f, 0.8f})
            for (float z : {1.3f, -1.3f}) {
                GameObject& w = s.CreateObject("wheel", &root);
                w.transform().localPosition = {x, 0.66f, z};
                auto& c = w.AddComponent<WheelCollider>();
                c.radius = kRadius;
                c.mass = 18.0f;
                // A quarter of the weight, 2943 N, presses the spring in by 0.15 m: 19620 N/m.
                c.spring = 1200.0f * 9.81f / 4.0f / 0.15f;
                c.damper = c.spring * 0.12f;
                c.slipTyre.enabled = true;
                c.forwardFriction.stiffness = c.sidewaysFriction.stiffness = 0.95f;
                c.ConfigureVehicleSubsteps(5.0f, 8, 8);
                wheels.push_back(&c);
            }
        StepFrames(*engine, 50, kTyreStep);  // settle
        body->SetVelocity({0, 0, 20});
        for (WheelCollider* w : wheels) w->ConfigureVehicleSubsteps(5.0f, 8, 8);
        StepFrames(*engine, 25, kTyreStep);  // the wheels spin up to the road
    }
    // Slip ratio of the first wheel: its surface speed against the body's, less one.
    float SlipRatio() const {
        // From turns per minute to m/s at the tread. At 20 m/s a freely rolling wheel turns at
        // about 531 rpm and gives 0; a stopped one gives -1. The body must be moving, as its speed
        // is the divisor.
        const float surface = wheels[0]->rpm() * 2.0f * static_cast<float>(M_PI) / 60.0f * kRadius;
        return surface / body->velocity().z - 1.0f;
    }
};

TEST_F(SlipTyreTest, AFreeWheelRollsWithTheRoad) {
    EXPECT_TRUE(wheels[0]->isGrounded());
    EXPECT_NEAR(SlipRatio(), 0.0f, 0.01f);
}

struct BrakeCase {
    const char* what;
    float brakeTorque;
    float antiLockSlip;
    float slipAbove, slipBelow;  // the slip ratio after 0.3 s lies between
};

TEST_F(SlipTyreTest, ABrakedWheelSlipsAsMuchAsItsTorqueAsks) {
    // For scale: a wheel load of 2943 N with a friction of 1 holds about 2943 * 0.36 = 1060 N m of
    // torque. 900 stays just under that and 5000 is far over it.
    const BrakeCase cases[] = {
        {"light brake: rolling, a little slower than the road", 300.0f, 0.0f, -0.08f, -0.002f},
        {"firm brake: near the grip, not locked", 900.0f, 0.0f, -0.5f, -0.01f},
        {"far past the grip: locked", 5000.0f, 0.0f, -1.01f, -0.97f},
        {"far past the grip with anti-lock: kept rolling", 5000.0f, 0.15f, -0.5f, -0.01f},
    };
    for (const BrakeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new car for each case, or the speed lost and the wheels stopped by one brake would
        // carry over to the next.
        Build();
        for (WheelCollider* w : wheels) {
            w->brakeTorque = c.brakeTorque;
            w->slipTyre.antiLockSlip = c.antiLockSlip;
        }
        StepFrames(*engine, 15, kTyreStep);
        ASSERT_GT(body->velocity().z, 5.0f);
        EXPECT_GT(SlipRatio(), c.slipAbove);
        EXPECT_LT(SlipRatio(), c.slipBelow);
    }
}

TEST_F(SlipTyreTest, ALockedWheelLosesItsSideGrip) {
    // Rolling, the tyres hold the car on its line against a side push; locked, they slide.
    auto drift = [&](float brake) {
        body->SetVelocity({0, 0, 20});
        for (WheelCollider* w : wheels) w->brakeTorque = brake;
        StepFrames(*engine, 5, kTyreStep);
        const float before = body->transform().position().x;
        for (int i = 0; i < 25; ++i) {
            // 5 m/s^2 on 1200 kg; with no side grip at all, 0.5 s of it would move the car about
            // 0.6 m.
            body->AddForce({6000.0f, 0, 0});
            engine->Step(kTyreStep);
        }
        return std::abs(body->transform().position().x - before);
    };
    // Rolling goes first: drift() resets the body's speed but not the wheels' spin, and the locked
    // run ends with them stopped.
    const float rolling = drift(0.0f);
    const float locked = drift(5000.0f);
    EXPECT_LT(rolling, 0.3f);
    EXPECT_GT(locked, 2.0f * rolling);
}

}  // namespace
}  // namespace gf::test
