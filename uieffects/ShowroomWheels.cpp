/*
 * Advances one clock by game time and derives both wheel angles from it, so spin and steering are
 * functions of elapsed time and not sums that drift apart.
 */
#include "uieffects/ShowroomWheels.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "services/FrameClock.h"

namespace gf::uieffects {

float ShowroomWheels::spinDegrees() const {
    // At 12 rpm this is 72 degrees a second, a full turn in 5 s. Wrapping in double before the
    // cast keeps a long-running clock precise.
    return static_cast<float>(std::fmod(clock_ * rpm * 6.0, 360.0));  // 6 degrees a second per rpm
}

float ShowroomWheels::steerAngle() const {
    // A period of zero or less means no steering, and avoids the division.
    if (steerPeriod <= 0.0f) return 0.0f;
    const double phase = 2.0 * std::numbers::pi * clock_ / steerPeriod;
    return steerDegrees * static_cast<float>(std::sin(phase));
}

void ShowroomWheels::Update() {
    clock_ += engine().time().deltaTime();
    const glm::quat spin = glm::angleAxis(glm::radians(spinDegrees()), glm::vec3(1, 0, 0));
    const glm::quat steer = glm::angleAxis(glm::radians(steerAngle()), glm::vec3(0, 1, 0));
    // The spin applies first, about the axle, then the steer; swapped, the steering axis would
    // roll with the wheel.
    for (Ref<GameObject>& wheel : frontWheels)
        if (GameObject* w = wheel.Get()) w->transform().localRotation = steer * spin;
    for (Ref<GameObject>& wheel : rearWheels)
        if (GameObject* w = wheel.Get()) w->transform().localRotation = spin;
}

}  // namespace gf::uieffects
