#include <gtest/gtest.h>

#include "input/Input.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "physics/Terrain.h"
#include "physics/WheelCollider.h"
#include "support/TestEngine.h"
#include "vehicle/CameraConfiguration.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/FollowCamera.h"

namespace gf::test {
namespace {

constexpr double kFrameStep = 1.0 / 60.0;

struct VehicleTest : ::testing::Test {
    std::unique_ptr<Engine> engine = MakeEngine();
    Scene& scene = engine->scene();
    VehicleController* car = nullptr;

    void SetUp() override {
        GameObject& ground = scene.CreateObject("ground");
        auto data = std::make_shared<TerrainData>(65, 1024.0f);  // flat
        ground.AddComponent<Terrain>().data = data;
        ground.AddComponent<TerrainCollider>().terrain = data;
        Template tmpl{"car", [](GameObject& root) { BuildCar(root, CarLayout{}); }};
        car = scene.Instantiate(tmpl, {0, 0.2f, 0}).GetComponent<VehicleController>();
        StepFrames(*engine, 90, kFrameStep);  // settle on the suspension
    }
    void Drive(float throttle, float steering, double seconds, bool handbrake = false) {
        car->SetExternalInput(DriveInput{throttle, steering, handbrake});
        StepFrames(*engine, static_cast<int>(seconds * 60), kFrameStep);
    }
    glm::vec3 Position() const { return car->transform().position(); }
    float Heading() const {
        glm::vec3 f = car->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

TEST_F(VehicleTest, RestsOnItsWheels) {
    EXPECT_TRUE(car->frontLeft->isGrounded());
    EXPECT_TRUE(car->rearRight->isGrounded());
    EXPECT_NEAR(glm::length(car->body()->velocity()), 0.0f, 0.05f);
    EXPECT_GT(car->transform().up().y, 0.99f);
}

TEST_F(VehicleTest, AcceleratesBrakesAndStops) {
    Drive(1.0f, 0.0f, 5.0);
    const float speed = car->forwardSpeed();
    EXPECT_GT(speed, 15.0f);
    EXPECT_LT(speed, car->tuning.topSpeed + 1.0f);
    EXPECT_GT(Position().z, 30.0f);
    EXPECT_NEAR(Position().x, 0.0f, 1.0f);  // straight
    EXPECT_GT(car->rearLeft->rpm(), 100.0f);
    const float before = Position().z;
    car->SetExternalInput(DriveInput{-1.0f, 0.0f, false});
    int frames = 0;
    for (; car->forwardSpeed() > 0.5f && frames < 600; ++frames) engine->Step(kFrameStep);
    EXPECT_LT(frames / 60.0f, speed / 9.0f);  // brakes at better than 9 m/s²
    EXPECT_LT(Position().z - before, speed * speed / 14.0f);
    Drive(0.0f, 0.0f, 1.0, true);  // the handbrake holds it
    EXPECT_LT(std::abs(car->forwardSpeed()), 0.3f);
    Drive(-1.0f, 0.0f, 2.0);  // and from standstill it reverses
    EXPECT_LT(car->forwardSpeed(), -2.0f);
}

TEST_F(VehicleTest, TurnsUnderSteering) {
    Drive(0.6f, 0.0f, 2.0);
    Drive(0.6f, 1.0f, 3.0);
    EXPECT_GT(Heading(), 45.0f);  // right turn: heading grows toward +x
    EXPECT_GT(Position().x, 3.0f);
    EXPECT_GT(car->transform().up().y, 0.9f);  // and stays upright
}

TEST_F(VehicleTest, IgnoresTheControlsWhenSwitchedOff) {
    engine->input().SetKeyHeld(Key::Up, true);
    StepFrames(*engine, 120, kFrameStep);
    EXPECT_GT(car->forwardSpeed(), 3.0f);  // the player's keys drive it
    car->SetEnabled(false);
    EXPECT_EQ(car->rearLeft->motorTorque, 0.0f);
    float last = car->forwardSpeed();
    for (int second = 0; second < 5; ++second) {
        StepFrames(*engine, 60, kFrameStep);
        EXPECT_LT(car->forwardSpeed(), last);  // rolls out, never driven again
        last = car->forwardSpeed();
    }
    engine->input().SetKeyHeld(Key::Left, true);
    StepFrames(*engine, 60, kFrameStep);
    EXPECT_EQ(car->frontLeft->steerAngle, 0.0f);
}

TEST_F(VehicleTest, FollowCameraChasesFromBehindWithItsConfiguration) {
    GameObject& camObject = scene.CreateObject("camera");
    auto& camera = camObject.AddComponent<FollowCamera>();
    CameraConfiguration config;
    config.distance = 8.0f;
    config.height = 3.0f;
    camera.ApplyConfiguration(config);
    camera.SetTarget(&car->gameObject());
    Drive(0.5f, 0.0f, 4.0);
    const glm::vec3 offset = camObject.transform().position() - Position();
    EXPECT_LT(offset.z, -5.0f);  // behind a car heading +z
    EXPECT_NEAR(offset.y, 3.0f, 0.5f);
    EXPECT_GT(glm::dot(camObject.transform().forward(), glm::vec3(0, 0, 1)), 0.8f);
}

// Placed at the vehicle it adopts (inside its body), the camera's first follow step already
// looks on from behind and above, not from within the body while it glides out.
TEST_F(VehicleTest, FollowCameraStartsBehindAVehicleItIsPlacedAt) {
    GameObject& camObject = scene.CreateObject("camera");
    auto& camera = camObject.AddComponent<FollowCamera>();
    camera.SetTarget(&car->gameObject());
    StepFrames(*engine, 1, kFrameStep);
    camera.Place(Position(), car->transform().rotation());
    StepFrames(*engine, 1, kFrameStep);
    const glm::vec3 offset = camObject.transform().position() - Position();
    EXPECT_NEAR(offset.z, -camera.distance, 0.05f);
    EXPECT_NEAR(offset.y, camera.height, 0.05f);
    // Later steps glide again: a jump of the car is followed, not copied.
    car->transform().SetPosition(Position() + glm::vec3(5, 0, 0));
    StepFrames(*engine, 1, kFrameStep);
    EXPECT_LT(camObject.transform().position().x - Position().x, -3.0f);
}

// A wreck tumbling through the air turns its heading every frame: the camera stays behind the
// heading it had upright instead of swinging round through it.
TEST_F(VehicleTest, FollowCameraKeepsItsHeadingWhileTheAimTumbles) {
    GameObject& camObject = scene.CreateObject("camera");
    auto& camera = camObject.AddComponent<FollowCamera>();
    GameObject& wreck = scene.CreateObject("wreck");  // facing +z
    wreck.transform().SetPosition(Position() + glm::vec3(0, 3, 0));
    camera.SetTarget(&wreck);
    StepFrames(*engine, 90, kFrameStep);  // settled behind it
    for (int frame = 0; frame < 120; ++frame) {
        // Somersaulting: its nose points back along -z whenever it is upside down.
        wreck.transform().SetRotation(
            glm::angleAxis(0.15f * static_cast<float>(frame), glm::vec3(1, 0, 0)));
        StepFrames(*engine, 1, kFrameStep);
        const glm::vec3 offset = camObject.transform().position() - wreck.transform().position();
        ASSERT_LT(offset.z, -camera.distance + 0.5f) << "frame " << frame;
        ASSERT_NEAR(offset.x, 0.0f, 0.5f) << "frame " << frame;
    }
}

// Backing up, the vehicle runs toward the camera, which lags behind where it wants to be by
// the speed over its smoothing; it must not close in on the vehicle (at full reverse it came
// within 3.5 units after 6 s).
TEST_F(VehicleTest, FollowCameraKeepsItsDistanceWhileTheVehicleBacksUp) {
    GameObject& camObject = scene.CreateObject("camera");
    auto& camera = camObject.AddComponent<FollowCamera>();
    camera.SetTarget(&car->gameObject());
    StepFrames(*engine, 60, kFrameStep);
    car->SetExternalInput(DriveInput{-1.0f, 0.0f, false});
    for (int frame = 0; frame < 360; ++frame) {
        StepFrames(*engine, 1, kFrameStep);
        const glm::vec3 offset = camObject.transform().position() - Position();
        ASSERT_GE(glm::length(glm::vec2(offset.x, offset.z)), 0.75f * camera.distance - 0.01f)
            << "frame " << frame;
    }
    EXPECT_LT(car->transform().forward().z * Position().z, -20.0f);  // it did back up
}

}  // namespace
}  // namespace gf::test
