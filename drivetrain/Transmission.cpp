/*
 * Carries speed from the powered axles up to the motor and torque from the motor down to the
 * wheels, and picks the gear. Main first computes both with the current gear, then advances the
 * timers, and last lets ChooseGear start a shift. That order means a new gear or a torque cut
 * takes hold in the next step.
 */
#include "drivetrain/Transmission.h"

#include <cmath>

#include "drivetrain/CarController.h"
#include "physics/WheelCollider.h"

namespace gf::drivetrain {

namespace {
constexpr float kRpmToSurface = 0.10472f;  // 2π / 60
}

bool Transmission::ShiftUp() {
    if (isShifting || isDisabled || gear >= static_cast<int>(gearRatios.size()) - 1) return false;
    ShiftTo(gear + 1);
    return true;
}

// Index 2 is the lowest forward gear, so nothing below 3 may step down; reverse and neutral are
// reached through ShiftTo.
bool Transmission::ShiftDown() {
    if (isShifting || isDisabled || gear < 3) return false;
    ShiftTo(gear - 1);
    return true;
}

void Transmission::BeginShift() {
    isShifting = true;
    isDisabled = true;
    shiftTimer = 0.0f;
    disableTimer = 0.0f;
}

// Does not look at the lock, unlike ShiftUp and ShiftDown: a change to reverse or neutral goes
// through even in mid-shift and restarts both timers. Asking for the current gear does nothing, so
// repeated requests do not keep a shift from ending.
void Transmission::ShiftTo(int to) {
    if (to == gear) return;
    gear = to;
    BeginShift();
}

void Transmission::RunLockTimer(float dt) {
    disableTimer += dt;
    if (disableTimer > shiftDisableDuration) isDisabled = false;
}

void Transmission::Main(CarController& c, float dt) {
    float sum = 0.0f;
    for (const AxleInfo& a : c.axleInfos)
        if (a.motor) sum += a.axleRpm;
    const float ratio = gearRatios[static_cast<std::size_t>(gear)];
    // The reverse ratio is negative, so wheels turning backwards in reverse give a positive rpm
    // here; neutral gives 0.
    toEngineRpm = (c.motorAxleCount > 0 ? sum / static_cast<float>(c.motorAxleCount) : 0.0f) *
                  ratio * finalGearRatio;

    // No drive while shifting, nor past the rev limit in any gear.
    if (isShifting || std::abs(toEngineRpm) > c.engine.maxRpm) {
        toWheelTorque = 0.0f;
    } else {
        toWheelTorque = fromEngineTorque * finalGearRatio * ratio;
    }

    // Both timers start together: by default torque returns after 0.4 s, while the lock runs on in
    // the branch below until 0.7 s.
    if (isShifting) {
        shiftTimer += dt;
        isDisabled = true;
        if (shiftTimer > shiftDuration) isShifting = false;
        RunLockTimer(dt);
    } else {
        shiftTimer = 0.0f;
        if (isDisabled) {
            RunLockTimer(dt);
        } else {
            disableTimer = 0.0f;
        }
    }
    ChooseGear(c);
}

void Transmission::ChooseGear(CarController& c) {
    const int d = c.inputs.direction;
    const float v = c.velocity, s = c.speed;
    // A refused shift request leaves a shift in progress running.
    if (d == 0 && v < 0.0f) ShiftTo(0);
    if (gear <= 1) {  // reverse or neutral
        if (d > 0) ShiftUp();
    } else {
        if (d < 0) {
            // Reverse is refused while the car still rolls forward at 0.4 or more.
            if (v < 0.4f) {
                ShiftTo(0);
                return;
            }
        } else {
            const WheelCollider* first =
                c.axleInfos.empty() ? nullptr : c.axleInfos.front().leftWheel.collider.Get();
            const float r = first ? first->radius : 0.4f;
            const float k = 1.0f + c.engine.load / 10.0f;
            const float ratio = gearRatios[static_cast<std::size_t>(gear)];
            // Shift rpm turned into road speed. With the defaults, no load and a 0.4 wheel, gear 2
            // shifts up at 2700 / 3.7 / 7 * 0.4 * 0.10472 = 4.37 m/s, and gear 3 drops back below
            // 3.17, a gap that stops hunting. Full load raises both by a tenth. Only forward gears
            // get here, so neutral's zero ratio is never a divisor.
            const float up =
                static_cast<float>(shiftUpRpm) * k / finalGearRatio / ratio * r * kRpmToSurface;
            const float down =
                static_cast<float>(shiftDownRpm) * k / finalGearRatio / ratio * r * kRpmToSurface;
            if (s > up && s > 4.0f) {
                ShiftUp();
            } else if (s < down) {
                ShiftDown();
            }
        }
    }
    // With no direction given, a slow drivetrain falls back to neutral.
    if (gear != 1 && toEngineRpm < 400.0f && d == 0) ShiftTo(1);
    if (gear == 1 && d < 0 && v < 1.0f) ShiftTo(0);
}

}  // namespace gf::drivetrain
