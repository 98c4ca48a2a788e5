/*
 * Works out the motor's rpm, torque and load from the gearbox. Main reads toEngineRpm, hands
 * fromEngineTorque back to the Transmission, and leaves currentRpm for the turbine's next step and
 * for the sound, smoke and dial.
 */
#include "drivetrain/Engine.h"

#include <algorithm>
#include <cmath>

#include "drivetrain/CarController.h"

namespace gf::drivetrain {

// At 2500 rpm the default table gives 60 + 0.5 * (80 - 60) = 70.
float Engine::getPowerAtRpm(const std::array<float, 7>& P, float rpm) const {
    const int last = static_cast<int>(P.size()) - 1;
    const int i = std::clamp(static_cast<int>(std::floor(rpm / 1000.0f)), 0, last - 1);
    const float f = std::clamp(rpm / 1000.0f - static_cast<float>(i), 0.0f, 1.0f);
    const auto at = static_cast<std::size_t>(i);
    return P[at] + f * (P[at + 1] - P[at]);
}

void Engine::Main(CarController& controller, float stepSeconds) {
    Transmission& t = controller.transmission;
    if (hasTurbine) turbine.Main(*this, stepSeconds);
    currentRpm = std::clamp(std::abs(t.toEngineRpm), minRpm, maxRpm);
    const float p = getPowerAtRpm(powerArray, currentRpm);
    // 9549 converts kilowatts and rpm to newton metres; the added 1 keeps the divisor above zero.
    t.fromEngineTorque = p * 9549.0f / (currentRpm + 1.0f);
    if (hasTurbine)
        t.fromEngineTorque *= (turbine.rpm / turbine.maxRpm) * turbine.powerModifier + 1.0f;
    // The torque is already settled, so this drop changes only the load and the rpm others read.
    if (t.isShifting) currentRpm = minRpm;
    const float x =
        0.2f - (controller.speed - controller.previousSpeed) * (1.0f - currentRpm / maxRpm);
    load = std::max(std::clamp(5.0f * x, 0.0f, 1.0f) * controller.inputs.yAxis, 0.0f);
    // At low speed the motor revs up freely.
    if (x > 0.0f && controller.inputs.direction != 0)
        currentRpm += load * 2000.0f / (controller.speed * controller.speed + 2.0f);
    currentRpm = std::min(currentRpm, maxRpm);
}

}  // namespace gf::drivetrain
