/*
 * Scales the exhaust with the share of maxRpm: at half, speed is 3, grey about 0.43, opacity 0.57
 * and rate 20.
 */
#include "drivetrain/Smoke.h"

#include "drivetrain/CarController.h"
#include "view/ParticleEmitter.h"

namespace gf::drivetrain {

void Smoke::Main(CarController& c) {
    ParticleEmitter* e = exhaust.Get();
    if (!e) return;
    const float r = c.engine.currentRpm / c.engine.maxRpm;
    e->startSpeed = 4.0f * r + 1.0f;
    const float grey = 0.6f - r / 3.0f;
    e->startColor = {grey, grey, grey, 1.0f - grey};
    e->rate = r * 40.0f;
}

}  // namespace gf::drivetrain
