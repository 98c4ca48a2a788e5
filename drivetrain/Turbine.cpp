/*
 * Spins the turbine towards the motor's share of its range, and stops it at once at or below
 * startRpm.
 */
#include "drivetrain/Turbine.h"

#include <algorithm>

#include "drivetrain/Engine.h"

namespace gf::drivetrain {

void Turbine::Main(const Engine& engine, float stepSeconds) {
    if (engine.currentRpm <= startRpm) {
        rpm = 0.0f;
        return;
    }
    // At 2100 of 4200 rpm the target is 50000; a 0.02 s step closes 0.01 of the gap.
    const float target = engine.currentRpm * (maxRpm / engine.maxRpm);
    const float t = std::clamp(stepSeconds * spinupSpeedMod, 0.0f, 1.0f);
    rpm = std::min(rpm + (target - rpm) * t, maxRpm);
}

}  // namespace gf::drivetrain
