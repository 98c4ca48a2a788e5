/*
 * Shows the state of a tornado's danger zone through a slider and two objects, of which one is
 * active at a time. Start stores the glow's opacity, and Update reads the tornado every frame and
 * scales that stored value.
 */
#include "world/ZoneStayBar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "hazards/TornadoAI.h"
#include "services/FrameClock.h"
#include "ui/Image.h"
#include "ui/Slider.h"

namespace gf::world {

float ZoneStayBar::Progress(float counter, float threshold) {
    // The win comes when the counter passes the threshold + 0.1.
    return std::clamp(counter / std::max(0.1f, threshold + 0.1f), 0.0f, 1.0f);
}

float ZoneStayBar::GlowShare(float distance, float radius, double seconds) const {
    // For a radius of 50 and a warning of 12, the glow is steady below 38 and swings between 0.2
    // and 1 from there outwards.
    if (radius - distance > edgeWarning) return 1.0f;
    const double wave = std::cos(seconds * 2.0 * std::numbers::pi * 3.0);
    return static_cast<float>(0.6 + 0.4 * wave);
}

void ZoneStayBar::Start() {
    if (GameObject* glow = highlight.Get()) glowImage_ = glow->GetComponent<Image>();
    // Saved before Update overwrites it; scaling the live value instead would compound frame after
    // frame.
    if (const Image* image = glowImage_.Get()) glowAlpha_ = image->color.w;
}

void ZoneStayBar::Update() {
    const hazards::TornadoAI* ai = tornado.Get();
    if (!ai) return;
    if (Slider* s = bar.Get()) s->SetValue(Progress(ai->dangerZoneTimerValue(), ai->threshold()));
    const bool inside = ai->playerInside();
    if (GameObject* glow = highlight.Get()) glow->SetActive(inside);
    if (GameObject* pale = plate.Get()) pale->SetActive(!inside);
    if (Image* image = glowImage_.Get(); image && inside)
        image->color.w =
            glowAlpha_ * GlowShare(ai->playerDistance(), ai->zoneRadius(), engine().time().time());
}

}  // namespace gf::world
