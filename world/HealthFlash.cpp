/*
 * Compares the health bar with its value at the previous update and runs a countdown that drives
 * the panel's opacity and active state.
 */
#include "world/HealthFlash.h"

#include <algorithm>

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "services/FrameClock.h"
#include "ui/Image.h"
#include "ui/Slider.h"

namespace gf::world {

float HealthFlash::OpacityAt(float left) const {
    // The floor on the duration avoids dividing by zero. With 0.3 s left of 0.6 the panel has half
    // its peak alpha.
    return peak_ * std::clamp(left / std::max(1e-3f, seconds), 0.0f, 1.0f);
}

void HealthFlash::Start() {
    if (const Slider* bar = health.Get()) {
        last_ = bar->value();
        lastMax_ = bar->maxValue;
    }
    // Read before the first update, which overwrites this alpha.
    if (const Image* panel = flash.Get()) peak_ = panel->color.w;
}

void HealthFlash::Update() {
    const Slider* bar = health.Get();
    Image* panel = flash.Get();
    if (!bar || !panel) return;
    // A further drop during a flash restarts the countdown in full.
    if (bar->value() < last_ && bar->maxValue == lastMax_) left_ = seconds;
    last_ = bar->value();
    lastMax_ = bar->maxValue;
    left_ = std::max(0.0f, left_ - static_cast<float>(engine().time().deltaTime()));
    panel->color.w = OpacityAt(left_);
    panel->gameObject().SetActive(left_ > 0.0f);
}

}  // namespace gf::world
