/*
 * Runs the complete drivetrain demo and checks what surrounds the driving: which vehicle is active
 * and heard, the smoke, lights and sound, the axle switches, the dial and the trailer. The fixture
 * builds a new demo for each test and lets it run for 0.6 s. Where exact figures matter, a test
 * sets the truck's state and calls the feedback part directly, because an engine step in between
 * could replace that state.
 */
#include <gtest/gtest.h>

#include "audio/AudioSource.h"
#include "drivetrain/CameraDefault.h"
#include "drivetrain/CarController.h"
#include "drivetrain/GUIController.h"
#include "drivetrain/TrailerController.h"
#include "engine/SceneManager.h"
#include "input/Input.h"
#include "physics/WheelCollider.h"
#include "scenes/DrivetrainDemoScene.h"
#include "services/Application.h"
#include "services/FrameClock.h"
#include "support/TestEngine.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "view/Light.h"
#include "view/ParticleEmitter.h"

namespace gf::test {
namespace {

using drivetrain::CarController;

struct DemoTest : ::testing::Test {
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        engine = scenes::MakeDrivetrainDemoEngine();
        StepFrames(*engine, 30, 0.02);
    }
    CarController& truck() { return *engine->scene().Find("Truck")->GetComponent<CarController>(); }
    CarController& coupe() { return *engine->scene().Find("Coupe")->GetComponent<CarController>(); }
    drivetrain::GUIController& gui() {
        return *engine->scene().FindObjectOfType<drivetrain::GUIController>();
    }
};

TEST_F(DemoTest, OnlyTheFollowedVehicleDrivesAndIsHeard) {
    EXPECT_TRUE(truck().enabled());
    EXPECT_FALSE(coupe().enabled());
    EXPECT_TRUE(engine->scene().Find("Coupe")->GetComponent<AudioSource>()->mute);
    // A click that hits nothing tagged "Vehicle" keeps the target.
    engine->input().SetPointer({640, 40}, false);
    engine->input().SetPointerButton(1, true);
    engine->Step(0.02);
    engine->input().SetPointerButton(1, false);
    EXPECT_EQ(engine->scene().FindObjectOfType<drivetrain::CameraDefault>()->TargetLookAt->name(),
              "Truck");
}

TEST_F(DemoTest, SmokeLightsAndSoundFollowTheMotor) {
    CarController& car = truck();
    car.engine.currentRpm = car.engine.maxRpm;
    car.smoke.Main(car);
    const ParticleEmitter& smoke = *car.smoke.exhaust;
    EXPECT_FLOAT_EQ(smoke.rate, 40.0f);
    EXPECT_FLOAT_EQ(smoke.startSpeed, 5.0f);
    // About 68 / 255 for red and, below, 187 / 255 for the opacity at the highest rpm.
    EXPECT_NEAR(smoke.startColor.x, 0.2667f, 1e-3f);
    EXPECT_NEAR(smoke.startColor.w, 0.7333f, 1e-3f);
    car.transmission.gear = 0;
    car.lights.Main(car);
    // In reverse, gear 0, the rear lights shine at 8; in a forward gear without braking they fall
    // to 4.
    EXPECT_FLOAT_EQ(car.lights.rearLeft->intensity, 8.0f);
    car.transmission.gear = 3;
    car.brake = false;
    car.lights.Main(car);
    EXPECT_FLOAT_EQ(car.lights.rearRight->intensity, 4.0f);
    engine->time().SetTimeScale(0.5);
    car.engine.currentRpm = car.engine.minRpm;  // target 1 ± 0.1, halved
    car.sound.Main(car, 0.02f);
    // Half of 0.9 to 1.1 is 0.45 to 0.55; the tolerance covers that spread and a little rounding.
    EXPECT_NEAR(car.sound.targetPitch, 0.5f, 0.051f);
}

TEST_F(DemoTest, TheLastPoweredAxleStaysPowered) {
    ASSERT_EQ(truck().axleInfos.size(), 3u);
    // Refused, since it would leave the truck without drive. Once axle 0 is powered too, the same
    // call goes through.
    gui().ToggleAxle(2);  // the only powered one
    EXPECT_TRUE(truck().axleInfos[2].motor);
    gui().ToggleAxle(0);
    EXPECT_TRUE(truck().axleInfos[0].motor);
    gui().ToggleAxle(2);
    EXPECT_FALSE(truck().axleInfos[2].motor);
    // The panel writes its labels during a step, so the text is stale until then. Labels count
    // from 1: axle 0 reads as Axle 1.
    engine->Step(0.02);
    auto* label = engine->scene().Find("AxleLabel", true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->text, "Axle 1 [powered]");
}

TEST_F(DemoTest, TheDialAndTheTrailer) {
    EXPECT_FLOAT_EQ(gui().NeedleAngle(0.0f), 225.0f);
    EXPECT_FLOAT_EQ(gui().NeedleAngle(gui().maxRpm), 315.0f);
    auto* trailer = engine->scene().Find("Trailer")->GetComponent<drivetrain::TrailerController>();
    truck().brake = true;  // the trailer reads it in its own step
    engine->input().SetKeyHeld(Key::Space, true);
    StepFrames(*engine, 2, 0.02);
    // Spread over its four wheels.
    EXPECT_FLOAT_EQ(trailer->trailerAxleInfos[0].leftWheel.collider->brakeTorque,
                    trailer->trailerBrakeTorque / 4.0f);
    engine->input().SetKeyHeld(Key::Space, false);
    StepFrames(*engine, 2, 0.02);
    EXPECT_FLOAT_EQ(trailer->trailerAxleInfos[0].leftWheel.collider->brakeTorque, 0.0f);
    // A released trailer wheel carries a small torque of 5 rather than none.
    EXPECT_FLOAT_EQ(trailer->trailerAxleInfos[0].leftWheel.collider->motorTorque, 5.0f);
    // The hitch holds: driving off pulls the trailer along.
    const glm::vec3 before = trailer->transform().position();
    engine->input().SetKeyHeld(Key::Up, true);
    // Five seconds of driving. The distance between the two must stay near 7.5 while the trailer
    // itself moves more than 5, so it is pulled and not left behind.
    StepFrames(*engine, 250, 0.02);
    engine->input().SetKeyHeld(Key::Up, false);
    const float moved = glm::distance(trailer->transform().position(), before);
    EXPECT_GT(moved, 5.0f);
    EXPECT_NEAR(glm::distance(trailer->transform().position(), truck().transform().position()),
                7.5f, 1.0f);
}

}  // namespace
}  // namespace gf::test
