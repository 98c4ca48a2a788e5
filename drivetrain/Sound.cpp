/*
 * Shapes the motor's sound from its rpm, the throttle and the game's time scale, easing the pitch
 * but setting the volume at once. The turbocharger's source is driven only when one is fitted.
 */
#include "drivetrain/Sound.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioSource.h"
#include "drivetrain/CarController.h"
#include "engine/Engine.h"
#include "services/FrameClock.h"
#include "services/Random.h"

namespace gf::drivetrain {

void Sound::Main(CarController& c, float dt) {
    AudioSource* source = engineSound.Get();
    if (!source) return;
    const drivetrain::Engine& e = c.engine;
    gf::Engine& world = c.gameEngine();
    oldPitch = source->pitch;
    // With the default 700 and 4200 rpm limits, pitch runs from 1 at idle to 2.25 at full rpm,
    // before the random wobble.
    targetPitch = (e.currentRpm - e.minRpm) / e.maxRpm * 1.5f + 1.0f;
    targetPitch = std::min(targetPitch + world.random().Range(-0.1f, 0.1f), 10.0f);
    float k = 0.0f;
    const auto scale = static_cast<float>(world.time().timeScale());
    // In slow motion the pitch drops with the time scale and gets there faster; otherwise it rises
    // quicker than it falls.
    if (scale < 0.9f) {
        targetPitch *= scale;
        k = 15.0f;
    } else {
        k = oldPitch < targetPitch ? 8.0f : 5.0f;
    }
    // Clamping the share to 1 keeps a long step from overshooting the target.
    source->pitch = oldPitch + (targetPitch - oldPitch) * std::clamp(dt * k, 0.0f, 1.0f);
    targetVolume =
        0.3f + std::abs(c.inputs.yAxis) * 0.1f + (e.currentRpm - e.minRpm) / e.maxRpm * 0.2f;
    source->volume = targetVolume;
    if (e.hasTurbine)
        if (AudioSource* whistle = turbineSound.Get()) {
            whistle->volume = e.turbine.rpm / e.turbine.maxRpm * 0.1f;
            whistle->pitch = e.turbine.rpm / e.turbine.maxRpm * 0.5f + 0.1f;
        }
}

}  // namespace gf::drivetrain
