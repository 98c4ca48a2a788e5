/*
 * Tests the car controller and its parts at two levels. The torque split and the motor's power
 * table are called directly with plain numbers, while the fixture builds a four-wheeled car on
 * flat terrain and steps the engine at 0.02 s. Some fixture tests drive through held keys and the
 * whole engine; others set fields by hand and call one part's Main, so that no other step changes
 * those fields in between. Axle 0 is the steered front one and axle 1 the driven rear one
 * throughout.
 */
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
    // With only the first wheel powered, it takes the whole 400 whatever the speeds are.
    std::vector<float> one{50, 80};
    EXPECT_EQ(CarController::TorqueSplit({true, false}, one, 400), (std::vector<float>{400, 0}));
    // A wheel that hardly turns gets no extra share here: at 0.5 against 300 the torque is halved.
    std::vector<float> standing{0.5f, 300};
    EXPECT_EQ(CarController::TorqueSplit({true, true}, standing, 400),
              (std::vector<float>{200, 200}));
    // Speeds count without their sign, so these are 100 and 300 with a sum of 400. The results
    // match each wheel taking the other's part of the sum: 400 * 300 / 400 = 300 and 400 * 100 /
    // 400 = 100. The list must be a variable, because the call changes it.
    std::vector<float> rpms{-100, 300};
    const auto shares = CarController::TorqueSplit({true, true}, rpms, 400);
    EXPECT_FLOAT_EQ(shares[0], 300.0f);  // the slower one gets more
    EXPECT_FLOAT_EQ(shares[1], 100.0f);
    EXPECT_FLOAT_EQ(rpms[0], 100.0f);  // made absolute in place
}

TEST(MotorTest, ThePowerTableIsReadStraightBetweenItsEntries) {
    drivetrain::Engine motor;
    const auto& P = motor.powerArray;
    EXPECT_FLOAT_EQ(motor.getPowerAtRpm(P, 1500.0f), 45.0f);  // halfway from 30 to 60
    EXPECT_FLOAT_EQ(motor.getPowerAtRpm(P, 4000.0f), 95.0f);
    EXPECT_FLOAT_EQ(motor.getPowerAtRpm(P, 7000.0f), 100.0f);  // past the table: its last entry
    // It reads the rpm it is given, not the motor's own, and never jumps or exceeds the table.
    motor.currentRpm = 700.0f;
    float before = motor.getPowerAtRpm(P, 0.0f);
    for (float rpm = 10.0f; rpm <= 6000.0f; rpm += 10.0f) {
        const float p = motor.getPowerAtRpm(P, rpm);
        EXPECT_LE(p, 105.0f) << rpm;
        // With 10 rpm between readings, a change of 1 or more would mean a jump between table
        // entries.
        EXPECT_LT(std::abs(p - before), 1.0f) << rpm;
        before = p;
    }
}

// A four-wheeled box on flat ground driven by the kit, on the desktop so it reads the axes.
struct DrivetrainTest : ::testing::Test {
    std::unique_ptr<Engine> engine = MakeEngine();
    CarController* car = nullptr;

    void SetUp() override {
        // Set before the first step; on a phone platform the controller reads the tilt instead of
        // the keys.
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
            // A quarter of the weight, 1200 * 9.81 / 4 = 2943 N, presses this spring in by 0.15 m,
            // which makes it 19620 N/m.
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
            // The front axle is added first, and the tests rely on that order when they take index
            // 1 as the driven axle.
            car->axleInfos.push_back(axle);
        }
        // Gives the car 1.2 s to settle on its springs before a test begins.
        StepFrames(*engine, 60, 0.02);
    }
};

TEST_F(DrivetrainTest, DrivesAwayAndShiftsUpThroughTheGears) {
    engine->input().SetKeyHeld(Key::Up, true);
    int highest = 0;
    bool sawShiftWithoutTorque = false;
    // Twelve seconds of full throttle; the gear and the torque are sampled at every step because a
    // shift is over too soon to be seen at the end.
    for (int i = 0; i < 50 * 12; ++i) {
        engine->Step(0.02);
        highest = std::max(highest, car->transmission.gear);
        if (car->transmission.isShifting && car->transmission.toWheelTorque == 0.0f)
            sawShiftWithoutTorque = true;
    }
    EXPECT_GT(car->speed, 10.0f);
    // Gear 2 is the first forward gear, so 3 proves at least one shift up.
    EXPECT_GE(highest, 3);  // past first gear
    EXPECT_TRUE(sawShiftWithoutTorque);
    EXPECT_GT(car->engine.currentRpm, car->engine.minRpm);
}

TEST_F(DrivetrainTest, PushingAgainstTheMotionBrakesHardAndAbsReleasesSlowWheels) {
    engine->input().SetKeyHeld(Key::Up, true);
    // Six seconds of speed first, so that Down opposes the motion and brakes.
    StepFrames(*engine, 50 * 6, 0.02);
    engine->input().SetKeyHeld(Key::Up, false);
    engine->input().SetKeyHeld(Key::Down, true);
    engine->Step(0.02);
    EXPECT_TRUE(car->brake);
    EXPECT_FLOAT_EQ(car->brakeTorque, car->maxBrakeTorque);
    const AxleInfo& rear = car->axleInfos[1];
    const float speed = car->speed;
    const float leftRpm = std::abs(rear.leftWheel.collider->rpm());
    // Either outcome is accepted as long as it fits the wheel's speed. A 0.38 m wheel rolling at
    // 10 m/s turns at about 251 rpm, and the limit there is 20, so a released wheel is close to
    // locked. Otherwise it carries a quarter of the full brake torque, one share for each of the
    // four wheels.
    EXPECT_EQ(rear.leftWheel.brakeTorque,
              leftRpm < 2.0f * speed ? 0.0f : car->maxBrakeTorque * 0.25f);
    engine->input().SetKeyHeld(Key::Down, false);
}

TEST_F(DrivetrainTest, QAndEFlipTheirSwitchOncePerPress) {
    const bool awd = car->awd, abs = car->abs;
    for (Key key : {Key::Q, Key::E}) {
        engine->input().SetKeyHeld(key, true);
        StepFrames(*engine, 6, 0.02);  // held for several physics steps
        engine->input().SetKeyHeld(key, false);
        // A step with the key up is needed for the next press to count as a new one.
        engine->Step(0.02);
    }
    EXPECT_NE(car->awd, awd);
    EXPECT_NE(car->abs, abs);
    engine->input().SetKeyHeld(Key::Q, true);
    StepFrames(*engine, 5, 0.02);
    EXPECT_EQ(car->awd, awd);  // the second press flips it back
    engine->input().SetKeyHeld(Key::Q, false);
}

TEST_F(DrivetrainTest, WithoutATiltSensorAPhoneReadsLevel) {
    // No tilt has been set yet, so both axes must read zero and no direction may be asked for.
    engine->application().SetPlatform(RuntimePlatform::Android);
    engine->Step(0.02);
    EXPECT_FLOAT_EQ(car->inputs.yAxis, 0.0f);
    EXPECT_FLOAT_EQ(car->inputs.xAxis, 0.0f);
    EXPECT_EQ(car->inputs.direction, 0);
    engine->input().SetTilt({0.25f, 0.5f, -0.8f});
    engine->Step(0.02);
    engine->Step(0.02);
    EXPECT_FLOAT_EQ(car->inputs.xAxis, 0.25f);
    EXPECT_FLOAT_EQ(car->inputs.yAxis, 0.5f);
}

TEST_F(DrivetrainTest, EveryShiftHoldsTheLockForItsWholeTime) {
    // Fast enough that every gear asks to shift up at once: only the lock spaces the shifts.
    drivetrain::Transmission& box = car->transmission;
    box.gearRatios = {-6, 0, 7, 5, 3.7f, 3, 2.6f, 2.2f, 1.9f};
    box.gear = 2;
    // Nothing steps the engine in this test, so the speed stays at 200 through every shift.
    car->speed = car->velocity = 200.0f;
    car->inputs.direction = 1;
    std::vector<int> shiftSteps;
    int gear = box.gear, torqueless = 0;
    for (int step = 0; step < 50 * 5; ++step) {
        // Called 250 times at 0.02 s, which is 5 s of gearbox time.
        box.Main(*car, 0.02f);
        if (box.gear != gear) shiftSteps.push_back(step);
        // Counts the shifting steps among the 20 that start with the shift itself, 20 * 0.02 = 0.4
        // s. The check after the loop wants 19 for each shift less one overall, so three shifts
        // need at least 56.
        if (!shiftSteps.empty() && step - shiftSteps.back() < 20) torqueless += box.isShifting;
        gear = box.gear;
    }
    ASSERT_GE(shiftSteps.size(), 3u);
    for (std::size_t i = 1; i < shiftSteps.size(); ++i)
        EXPECT_GE(static_cast<float>(shiftSteps[i] - shiftSteps[i - 1]) * 0.02f,
                  box.shiftDisableDuration)
            << "shift " << i;
    // Each shift runs its whole 0.4 s: a refused request does not end it.
    EXPECT_GE(torqueless, 19 * static_cast<int>(shiftSteps.size()) - 1);
}

TEST_F(DrivetrainTest, TheRevLimitCutsTheFuelInEveryGear) {
    drivetrain::Transmission& box = car->transmission;
    for (int gear : {0, 2, 3, 5}) {
        SCOPED_TRACE(gear);
        box.gear = gear;
        box.isShifting = false;
        box.fromEngineTorque = 300.0f;
        // The axle count is set by hand because the gearbox is called here without the
        // controller's own step before it.
        car->motorAxleCount = 1;
        car->axleInfos[1].axleRpm = car->engine.maxRpm;  // above the limit through any ratio > 1
        box.Main(*car, 0.02f);
        EXPECT_FLOAT_EQ(box.toWheelTorque, 0.0f);
        car->axleInfos[1].axleRpm = 10.0f;  // well below it
        // The call above may have changed gear or begun a shift, and a shift also sends no torque,
        // so both are put back before the second reading.
        box.gear = gear;
        box.isShifting = false;
        box.Main(*car, 0.02f);
        EXPECT_NE(box.toWheelTorque, 0.0f);
    }
}

TEST_F(DrivetrainTest, ASpinningWheelIsSeenAsSlipping) {
    // Lifted off the ground, a driven wheel spins up freely.
    car->transform().SetPosition({0, 30, 0});
    car->gameObject().GetComponent<Rigidbody>()->SetUseGravity(false);
    // At rest and without gravity the car's own speed stays out of the comparison.
    car->gameObject().GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    drivetrain::WheelInfo& w = car->axleInfos[1].leftWheel;
    EXPECT_FALSE(CarController::DetectWheelSlip(w, 0.0f));
    car->SetEnabled(false);  // hold the torque by hand (switched off, the car brakes: let go)
    w.collider->motorTorque = 400.0f;
    // Must come after switching the car off, which puts the brakes on.
    w.collider->brakeTorque = 0.0f;
    StepFrames(*engine, 25, 0.02);
    EXPECT_FALSE(w.collider->isGrounded());
    EXPECT_TRUE(CarController::DetectWheelSlip(w, 0.0f));
    // Read before the call below, which judges the same wheel again.
    EXPECT_TRUE(w.slip);
    EXPECT_FALSE(CarController::DetectWheelSlip(w, 1000.0f));  // not faster than the car
}

}  // namespace
}  // namespace gf::test
