/*
 * Checks how the demo's vehicles behave over longer drives and whether the panel tells the truth
 * about them. The fixture tests hold keys, step the engine and read positions, wheels and
 * interface boxes; small geometry helpers measure how far the trailer folds and whether its
 * outline meets the truck's. The last tests leave the fixture aside and compare figures from
 * DrivetrainMeasure with fixed ranges or with each other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/DrivetrainMeasure.h"
#include "audio/AudioSource.h"
#include "drivetrain/CameraDefault.h"
#include "drivetrain/CarController.h"
#include "drivetrain/DialScale.h"
#include "drivetrain/GUIController.h"
#include "engine/SceneManager.h"
#include "input/Input.h"
#include "physics/Rigidbody.h"
#include "physics/WheelCollider.h"
#include "scenes/DrivetrainDemoScene.h"
#include "support/TestEngine.h"
#include "ui/Button.h"
#include "ui/CanvasBox.h"
#include "ui/Text.h"

namespace gf::test {
namespace {

using app::DrivetrainMeasure;
using drivetrain::CarController;
using Rig = DrivetrainMeasure::Rig;

constexpr double kStep = 0.02;

struct DemoDriveTest : ::testing::Test {
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        engine = scenes::MakeDrivetrainDemoEngine();
        StepFrames(*engine, 50, kStep);
    }
    GameObject& object(const char* name) { return *engine->scene().Find(name); }
    CarController& car(const char* name) { return *object(name).GetComponent<CarController>(); }
    drivetrain::CameraDefault& orbit() {
        return *engine->scene().FindObjectOfType<drivetrain::CameraDefault>();
    }
    drivetrain::GUIController& gui() {
        return *engine->scene().FindObjectOfType<drivetrain::GUIController>();
    }
    // Holds one key for the given time, counted in whole steps. The release comes after the last
    // step, so the engine sees it only at the next one.
    void Drive(Key key, float seconds) {
        engine->input().SetKeyHeld(key, true);
        StepFrames(*engine, static_cast<int>(seconds / kStep), kStep);
        engine->input().SetKeyHeld(key, false);
    }
    // How deep two boxes standing on the ground overlap, seen from above (< 0: apart). Each is
    // its object's position, forward axis and half length and width.
    struct Footprint {
        glm::vec2 centre, forward;
        float halfLength, halfWidth;
        // The forward axis turned by a right angle; it has unit length as long as forward has.
        glm::vec2 side() const { return {forward.y, -forward.x}; }
        // Half the length of the box's shadow on a unit axis. A box of 5.0 by 2.2 reaches 2.5
        // along its own forward axis and 1.1 along its side.
        float Reach(glm::vec2 axis) const {
            return halfLength * std::abs(glm::dot(forward, axis)) +
                   halfWidth * std::abs(glm::dot(side(), axis));
        }
    };
    static Footprint FootprintOf(const GameObject& o, float length, float width) {
        const glm::vec3 p = o.transform().position(), f = o.transform().forward();
        // Height is dropped, so the forward axis must not point straight up or down: its flat part
        // would be zero and could not be normalized.
        return {{p.x, p.z}, glm::normalize(glm::vec2(f.x, f.z)), length * 0.5f, width * 0.5f};
    }
    // Two rectangles are apart if a gap shows along one of their four edge directions, so the
    // smallest overlap decides. In line with centres 7.5 apart, lengths 5.0 and 6.0 give 2.5 + 3.0
    // - 7.5 = -2, while the sides give 2.2; the result is -2, apart.
    static float Overlap(const Footprint& a, const Footprint& b) {
        float least = 1e9f;
        for (glm::vec2 axis : {a.forward, a.side(), b.forward, b.side()})
            least = std::min(least, a.Reach(axis) + b.Reach(axis) -
                                        std::abs(glm::dot(b.centre - a.centre, axis)));
        return least;
    }
    // Yaw of `a` against `b`, degrees in -180..180.
    static float YawBetween(const GameObject& a, const GameObject& b) {
        const glm::vec3 fa = a.transform().forward(), fb = b.transform().forward();
        // The cross and dot products of the flattened axes give a signed angle, and their lengths
        // cancel out. With `a` facing +z and `b` facing +x this is atan2(-1, 0), or -90.
        return glm::degrees(std::atan2(fa.x * fb.z - fa.z * fb.x, fa.x * fb.x + fa.z * fb.z));
    }
};

TEST_F(DemoDriveTest, AVehicleLeftBehindByTheSwitcherStopsAndWaits) {
    Drive(Key::Up, 6.0f);
    engine->input().SetKeyHeld(Key::Up, true);
    engine->input().SetKeyHeld(Key::Left, true);
    // One step with throttle and steering both held, so that the wheels carry torque and an angle
    // at the moment of the switch.
    engine->Step(kStep);
    const float leftAt = car("Truck").speed;
    // Without real speed here, standing still at the end would prove nothing.
    ASSERT_GT(leftAt, 5.0f);
    orbit().TargetLookAt = &object("Coupe");     // the switcher now follows the coupe
    engine->input().SetKeyHeld(Key::Up, false);  // (and the coupe stays where it is)
    engine->input().SetKeyHeld(Key::Left, false);
    StepFrames(*engine, 50 * 8, kStep);
    CarController& truck = car("Truck");
    EXPECT_FALSE(truck.enabled());
    EXPECT_LT(glm::length(truck.gameObject().GetComponent<Rigidbody>()->velocity()), 0.2f);
    for (const auto& axle : truck.axleInfos)
        for (const auto* w : {&axle.leftWheel, &axle.rightWheel}) {
            EXPECT_EQ(w->collider->motorTorque, 0.0f);
            EXPECT_EQ(w->collider->steerAngle, 0.0f);
            // The brake is still on after eight seconds, which keeps the parked truck from rolling
            // away.
            EXPECT_GT(w->collider->brakeTorque, 0.0f);
        }
    EXPECT_TRUE(car("Coupe").enabled());
}

TEST_F(DemoDriveTest, TheTrailerFoldsNoFurtherThanItsHitchAndNeverIntoTheTruck) {
    GameObject& truck = object("Truck");
    GameObject& trailer = object("Trailer");
    float most = 0.0f, deepest = -1e9f;
    engine->input().SetKeyHeld(Key::Down, true);
    for (Key steer : {Key::Left, Key::Right}) {
        engine->input().SetKeyHeld(steer, true);
        // Backs up for 20 s with each steering direction and keeps the worst angle and overlap of
        // all steps, since a brief contact would not show in the final pose.
        for (int i = 0; i < 50 * 20; ++i) {
            engine->Step(kStep);
            most = std::max(most, std::abs(YawBetween(trailer, truck)));
            deepest = std::max(
                deepest, Overlap(FootprintOf(truck, 5.0f, 2.2f), FootprintOf(trailer, 6.0f, 2.2f)));
        }
        engine->input().SetKeyHeld(steer, false);
    }
    engine->input().SetKeyHeld(Key::Down, false);
    EXPECT_GT(most, 20.0f);  // it did fold
    EXPECT_LT(most, 85.0f);
    // Negative while the outlines are apart; five centimetres are left as tolerance.
    EXPECT_LT(deepest, 0.05f);  // the bodies' boxes never overlap
    // Still behind the truck, not through it: the trailer's centre stays on the truck's back side.
    const glm::vec3 rel = trailer.transform().position() - truck.transform().position();
    // The offset is measured along the truck's forward axis, so the sign tells behind from in
    // front.
    EXPECT_LT(glm::dot(rel, truck.transform().forward()), -3.0f);
}

TEST_F(DemoDriveTest, ThePanelReadsKilometresPerHourOnADialForTheMotor) {
    CarController& truck = car("Truck");
    truck.gameObject().GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
    engine->Step(kStep);
    EXPECT_NEAR(static_cast<float>(gui().speed), truck.speed * 3.6f, 1.0f);
    // 10 m/s is 36 km/h; in miles the same speed reads about 22.4.
    EXPECT_NEAR(static_cast<float>(gui().speed), 36.0f, 2.0f);
    gui().isMetric = false;
    // Set again because the step above may have changed the speed.
    truck.gameObject().GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
    engine->Step(kStep);
    EXPECT_NEAR(static_cast<float>(gui().speed), truck.speed * 3.6f * 0.621371f, 1.0f);
    // The dial ends at the next thousand above the rev limit.
    EXPECT_GE(gui().maxRpm, truck.engine.maxRpm);
    EXPECT_LT(gui().maxRpm, truck.engine.maxRpm + 1000.0f);
    // The needle runs from the dial's centre to its rim, where it is drawn.
    const CanvasBox needle = CanvasBox::Of(*gui().rpmNeedle);
    const CanvasBox dial = CanvasBox::Of(object("Dial"));
    // A needle whose centre lies half its length from the dial's centre has its inner end exactly
    // there.
    EXPECT_NEAR(glm::distance(needle.centre, dial.centre), needle.size.x * 0.5f, 0.5f);
    EXPECT_LT(needle.size.x, dial.size.x * 0.5f);
}

TEST_F(DemoDriveTest, TheNeedlePointsAtTheMarkOfTheMotorsThousandsOnTheDialsScale) {
    Drive(Key::Up, 4.0f);
    const CanvasBox dial = CanvasBox::Of(object("Dial"));
    const CanvasBox needle = CanvasBox::Of(*gui().rpmNeedle);
    // The needle starts at the dial's centre, so its tip is twice as far out as its middle.
    const glm::vec2 tip = dial.centre + 2.0f * (needle.centre - dial.centre);
    // The truck's dial ends at 5000: marks 0 to 5, each with its number, inside the dial.
    int nearest = -1, shown = 0;
    float best = 1e9f;
    for (int k = 0; k <= 12; ++k) {
        GameObject* mark = engine->scene().Find("DialMark(" + std::to_string(k) + ")", true);
        GameObject* number = engine->scene().Find("DialNumber(" + std::to_string(k) + ")", true);
        ASSERT_TRUE(mark && number) << k;
        EXPECT_EQ(number->activeSelf(), mark->activeSelf()) << k;
        // Marks beyond the dial's range exist but are switched off, together with their numbers.
        if (!mark->activeSelf()) continue;
        ++shown;
        EXPECT_EQ(number->GetComponent<Text>()->text, std::to_string(k));
        EXPECT_TRUE(dial.Contains(CanvasBox::Of(*mark).centre)) << k;
        const float d = glm::distance(CanvasBox::Of(*mark).centre, tip);
        if (d < best) best = d, nearest = k;
    }
    EXPECT_EQ(shown, 6);
    // At a standstill the needle would sit near the low marks whatever the scale; under way the
    // match means something.
    ASSERT_GT(gui().rpm, 1500.0f);  // under way
    // The nearest mark is the rpm rounded to thousands: 3400 belongs to mark 3, 3600 to mark 4.
    EXPECT_EQ(nearest, static_cast<int>(std::lround(gui().rpm / 1000.0f))) << gui().rpm;
    // Ranges beyond twelve marks count in bigger steps.
    struct Case {
        float range, step;
    } cases[] = {{5000, 1000}, {12000, 1000}, {13000, 2000}, {30000, 3000}};
    // Thirteen marks leave twelve gaps. 12000 / 12 is exactly 1000, 13000 / 12 is about 1083 and
    // goes up to 2000, and 30000 / 12 = 2500 goes up to 3000.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(drivetrain::DialScale::Step(c.range, 13), c.step);
}

TEST_F(DemoDriveTest, TheSwitchesShowTheirStateAndTheDemoIsComplete) {
    const Button& abs = *object("ToggleAbs").GetComponent<Button>();
    const Button& awd = *object("ToggleAwd").GetComponent<Button>();
    engine->Step(kStep);
    EXPECT_EQ(abs.label, "ABS on");
    EXPECT_EQ(awd.label, "AWD on");
    gui().ToggleAbs(true);
    // The label follows the truck's state at the next step, not in the call itself.
    engine->Step(kStep);
    EXPECT_EQ(abs.label, "ABS off");
    EXPECT_FALSE(car("Truck").abs);
    // The turbocharger is heard, the camera starts behind the truck, the help names every key.
    CarController& truck = car("Truck");
    ASSERT_NE(truck.sound.turbineSound.Get(), nullptr);
    const glm::vec3 fromTruck = orbit().transform().position() - truck.transform().position();
    // A negative value along the truck's forward axis puts the camera behind it.
    EXPECT_LT(glm::dot(fromTruck, truck.transform().forward()), 0.0f);
    Drive(Key::Up, 3.0f);
    EXPECT_GT(truck.sound.turbineSound->volume, 0.0f);
    const std::string help = object("Help").GetComponent<Text>()->text + " " +
                             object("Help2").GetComponent<Text>()->text;
    for (const char* control :
         {"Arrows", "WASD", "Space", "Q ", "E ", "orbit", "scroll", "right-click", "RESET"})
        EXPECT_NE(help.find(control), std::string::npos) << control;
}

// The measured figures of the demo's coupe (the truck's take longer to run; the table in the
// README has them all).
TEST(VehicleFiguresTest, TheCoupeBrakesShortStraightAndSteersWithAntiLock) {
    const float withAbs = DrivetrainMeasure::BrakeFrom60(Rig::Coupe, true, false);
    const float without = DrivetrainMeasure::BrakeFrom60(Rig::Coupe, false, false);
    EXPECT_GE(withAbs, 14.0f);
    EXPECT_LE(without, 25.0f);
    // Together with the two lines above this bounds both figures: 14 <= with anti-lock <= without
    // <= 25.
    EXPECT_LE(withAbs, without);
    const float turnWithAbs = DrivetrainMeasure::BrakeFrom60(Rig::Coupe, true, true);
    const float turnWithout = DrivetrainMeasure::BrakeFrom60(Rig::Coupe, false, true);
    // With the last argument true the result is how far the car turned, so here more is better.
    EXPECT_GT(turnWithAbs, 2.0f * turnWithout);
}

TEST(VehicleFiguresTest, ReverseIsSlowAndTheTractionCutNeverCostsALaunch) {
    const float reverse = DrivetrainMeasure::ReverseMax(Rig::TruckSolo, 8.0f);
    EXPECT_GE(reverse, 10.0f);
    EXPECT_LE(reverse, 15.0f);
    const auto cut = DrivetrainMeasure::Accelerate(Rig::Coupe, 6.0f, true);
    const auto free = DrivetrainMeasure::Accelerate(Rig::Coupe, 6.0f, false);
    // A time of zero would pass the comparison below without the car having reached 50.
    ASSERT_GT(cut.zeroTo50, 0.0f);
    ASSERT_GT(free.zeroTo50, 0.0f);
    EXPECT_LE(cut.zeroTo50, free.zeroTo50);
    EXPECT_GT(cut.cutSteps, 0);  // it did act: the launch spins the wheels
}

TEST(VehicleFiguresTest, DragAndTheRevLimitBoundTheTopSpeed) {
    const auto coupe = DrivetrainMeasure::Accelerate(Rig::Coupe, 45.0f);
    EXPECT_GE(coupe.topSpeed, 180.0f);
    EXPECT_LE(coupe.topSpeed, 230.0f);
    // Also guarantees that there is a last shift to read below.
    ASSERT_GE(coupe.upShifts.size(), 3u);
    EXPECT_GT(coupe.upShifts.back().kmh, 150.0f);  // top gear far above the first ones
}

}  // namespace
}  // namespace gf::test
