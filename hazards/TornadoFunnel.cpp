/*
 * Turns each existing band by its own speed times the frame's game time, blending speeds evenly
 * from bottom to top.
 */
#include "hazards/TornadoFunnel.h"

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "services/FrameClock.h"

namespace gf::hazards {

float TornadoFunnel::SpeedOf(std::size_t band) const {
    // Fewer than two bands would make the divisor below zero or wrap it around.
    if (bands.size() < 2) return groundSpeed;
    const float share = static_cast<float>(band) / static_cast<float>(bands.size() - 1);
    // With four bands at the defaults, band 1 gets share 1/3: -200 degrees per second.
    return groundSpeed + (topSpeed - groundSpeed) * share;
}

void TornadoFunnel::Update() {
    const float seconds = static_cast<float>(engine().time().deltaTime());
    for (std::size_t i = 0; i < bands.size(); ++i)
        if (GameObject* band = bands[i].Get())
            band->transform().Rotate({0, 1, 0}, SpeedOf(i) * seconds);
}

}  // namespace gf::hazards
