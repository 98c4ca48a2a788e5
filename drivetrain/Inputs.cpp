/*
 * Reads the driver's controls into the axes, the direction and the car's brake, four-wheel drive
 * and anti-lock settings. The gearbox, motor, sound, lights and trailer work from these values.
 */
#include "drivetrain/Inputs.h"

#include <algorithm>

#include "drivetrain/CarController.h"
#include "engine/Engine.h"
#include "input/Input.h"
#include "services/Application.h"

namespace gf::drivetrain {

void Inputs::Main(CarController& c) {
    gf::Engine& engine = c.gameEngine();
    Input& in = engine.input();
    if (engine.application().platform() == RuntimePlatform::Android) {
        const glm::vec3 tilt = in.hasTilt() ? in.tilt() : glm::vec3(0.0f);
        xAxis = tilt.x;
        yAxis = tilt.y;
    } else {
        xAxis = in.GetAxis("Horizontal");
        yAxis = in.GetAxis("Vertical");
    }
    xAxis = std::clamp(xAxis, -1.0f, 1.0f);
    yAxis = std::clamp(yAxis, -1.0f, 1.0f);
    // Only an axis of exactly zero counts as no direction; the gearbox chooses between forward,
    // reverse and neutral by this sign.
    direction = yAxis > 0.0f ? 1 : yAxis < 0.0f ? -1 : 0;
    // Physics steps and frames do not line up, so a press is the key going down between steps.
    const bool awdKey = in.GetKey(Key::Q), absKey = in.GetKey(Key::E);
    // A key held for three calls flips the setting on the first only; the held flags must be
    // updated after both tests.
    if (awdKey && !awdKeyWasHeld_) c.awd = !c.awd;
    if (absKey && !absKeyWasHeld_) c.abs = !c.abs;
    awdKeyWasHeld_ = awdKey;
    absKeyWasHeld_ = absKey;
    if (in.GetKey(Key::Space)) {
        c.brake = true;
        c.brakeTorque = c.maxBrakeTorque;
    } else {
        c.brake = false;
        c.brakeTorque = 0.0f;
    }
}

}  // namespace gf::drivetrain
