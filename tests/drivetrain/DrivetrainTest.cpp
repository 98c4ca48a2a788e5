#include <gtest/gtest.h>

#include "drivetrain/CarController.h"
#include "input/Input.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "physics/Terrain.h"
#include "physics/WheelCollider.h"
#include "services/Application.h"
#include "support/TestEngine.h"

namespace gf::test {
namespace {

using drivetrain::AxleInfo;
using drivetrain::CarController;

TEST(TorqueSplitTest, SharesByWheelSpeed) {
    std::vector<float> one{50, 80};
    EXPECT_EQ(CarController::TorqueSplit({true, false}, one, 400), (std::vector<float>{400, 0}));
    std::vector<float> standing{0.5f, 300};
    EXPECT_EQ(CarController::TorqueSplit({true, true}, standing, 400),
              (std::vector<float>{200, 200}));
    std::vector<float> rpms{-100, 300};
    const auto shares = CarController::TorqueSplit({true, true}, rpms, 400);
    EXPECT_FLOAT_EQ(shares[0], 300.0f);  // the slower one gets more
    EXPECT_FLOAT_EQ(shares[1], 100.0f);
    EXPECT_FLOAT_EQ(rpms[0], 100.0f);  // made absolute in place
}

TEST(MotorTest, PowerTableAndTorque) {
    drivetrain::Engine motor;
    motor.currentRpm = 1500.0f;
    EXPECT_FLOAT_EQ(motor.getPowerAtRpm(motor.powerArray, 1500.0f), 60.0f);  // 30 + 0.5 × 60
}

// A four-wheeled box on flat ground driven by the kit, on the desktop so it reads the axes.
struct DrivetrainTest : ::testing::Test {
    std::unique_ptr<Engine> engine = MakeEngine();
    CarController* car = nullptr;

    void SetUp() override {
        engine->application().SetPlatform(RuntimePlatform::Desktop);
        Scene& s = engine->scene();
        auto data = std::make_shared<TerrainData>(65, 1024.0f);
        s.CreateObject("ground").AddComponent<TerrainCollider>().terrain = data;
        GameObject& root = s.CreateObject("kitcar");
        root.transform().localPosition = {0, 0.3f, 0};
        auto& rb = root.AddComponent<Rigidbody>();
        rb.mass = 1200.0f;
        rb.centerOfMass = {0, 0.45f, 0};
        GameObject& body = s.CreateObject("body", &root);
        body.transform().localPosition = {0, 1.0f, 0};
        body.AddComponent<BoxCollider>().size = {1.8f, 0.8f, 4.0f};
        car = &root.AddComponent<CarController>();
        auto wheel = [&](float x, float z) -> WheelCollider& {
            GameObject& w = s.CreateObject("wheel", &root);
            w.transform().localPosition = {x, 0.8f, z};
            auto& c = w.AddComponent<WheelCollider>();
            c.radius = 0.38f;
            c.spring = 1200.0f * 9.81f / 4.0f / 0.15f;
            c.damper = c.spring * 0.12f;
            return c;
        };
        for (float z : {1.3f, -1.3f}) {
            AxleInfo axle;
            axle.leftWheel.collider = &wheel(-0.8f, z);
            axle.rightWheel.collider = &wheel(0.8f, z);
            axle.motor = z < 0;  // rear-wheel drive
            axle.steering = z > 0;
            car->axleInfos.push_back(axle);
        }
        StepFrames(*engine, 60, 0.02);
    }
};

TEST_F(DrivetrainTest, DrivesAwayAndShiftsUpThroughTheGears) {
    engine->input().SetKeyHeld(Key::Up, true);
    int highest = 0;
    bool sawShiftWithoutTorque = false;
    for (int i = 0; i < 50 * 12; ++i) {
        engine->Step(0.02);
        highest = std::max(highest, car->transmission.gear);
        if (car->transmission.isShifting && car->transmission.toWheelTorque == 0.0f)
            sawShiftWithoutTorque = true;
    }
    EXPECT_GT(car->speed, 10.0f);
    EXPECT_GE(highest, 3);  // past first gear
    EXPECT_TRUE(sawShiftWithoutTorque);
    EXPECT_GT(car->engine.currentRpm, car->engine.minRpm);
}

TEST_F(DrivetrainTest, PushingAgainstTheMotionBrakesHardAndAbsReleasesSlowWheels) {
    engine->input().SetKeyHeld(Key::Up, true);
    StepFrames(*engine, 50 * 6, 0.02);
    engine->input().SetKeyHeld(Key::Up, false);
    engine->input().SetKeyHeld(Key::Down, true);
    engine->Step(0.02);
    EXPECT_TRUE(car->brake);
    EXPECT_FLOAT_EQ(car->brakeTorque, car->maxBrakeTorque);
    const AxleInfo& rear = car->axleInfos[1];
    const float speed = car->speed;
    const float leftRpm = std::abs(rear.leftWheel.collider->rpm());
    EXPECT_EQ(rear.leftWheel.brakeTorque,
              leftRpm < 2.0f * speed ? 0.0f : car->maxBrakeTorque * 0.25f);
    engine->input().SetKeyHeld(Key::Down, false);
}

TEST_F(DrivetrainTest, QFlipsFourWheelDriveEveryStepItIsHeld) {
    const bool before = car->awd;
    engine->input().SetKeyHeld(Key::Q, true);
    engine->Step(0.02);
    EXPECT_NE(car->awd, before);
    engine->Step(0.02);
    EXPECT_EQ(car->awd, before);
    engine->input().SetKeyHeld(Key::Q, false);
}

TEST_F(DrivetrainTest, ASpinningWheelIsSeenAsSlipping) {
    // Lifted off the ground, a driven wheel spins up freely.
    car->transform().SetPosition({0, 30, 0});
    car->gameObject().GetComponent<Rigidbody>()->SetUseGravity(false);
    car->gameObject().GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    drivetrain::WheelInfo& w = car->axleInfos[1].leftWheel;
    EXPECT_FALSE(CarController::DetectWheelSlip(w, 0.0f));
    car->SetEnabled(false);  // hold the torque by hand
    w.collider->motorTorque = 400.0f;
    StepFrames(*engine, 25, 0.02);
    EXPECT_FALSE(w.collider->isGrounded());
    EXPECT_TRUE(CarController::DetectWheelSlip(w, 0.0f));
    EXPECT_TRUE(w.slip);
    EXPECT_FALSE(CarController::DetectWheelSlip(w, 1000.0f));  // not faster than the car
}

}  // namespace
}  // namespace gf::test
