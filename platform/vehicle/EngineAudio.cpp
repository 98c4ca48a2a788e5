/*
 * Sets the engine sound's pitch from the car's speed and throttle, doing nothing while either
 * component is absent.
 */
#include "vehicle/EngineAudio.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioSource.h"
#include "core/GameObject.h"
#include "vehicle/VehicleController.h"

namespace gf {

void EngineAudio::LateUpdate() {
    auto* source = gameObject().GetComponent<AudioSource>();
    auto* car = gameObject().GetComponent<VehicleController>();
    if (!source || !car) return;
    const float load = std::clamp(
        std::abs(car->forwardSpeed()) / std::max(1.0f, car->tuning.topSpeed), 0.0f, 1.0f);
    // Standing with no throttle gives 0.7; top speed at full throttle gives 2.15.
    source->pitch = 0.7f + 1.3f * load + 0.15f * std::abs(car->lastInput().throttle);
}

}  // namespace gf
