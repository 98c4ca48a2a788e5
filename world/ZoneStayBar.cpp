#include "world/ZoneStayBar.h"

#include <algorithm>

#include "core/GameObject.h"
#include "hazards/TornadoAI.h"
#include "ui/Slider.h"

namespace gf::world {

float ZoneStayBar::Progress(float counter, float threshold) {
    // The win comes when the counter passes the threshold + 0.1.
    return std::clamp(counter / std::max(0.1f, threshold + 0.1f), 0.0f, 1.0f);
}

void ZoneStayBar::Update() {
    const hazards::TornadoAI* ai = tornado.Get();
    if (!ai) return;
    if (Slider* s = bar.Get()) s->SetValue(Progress(ai->dangerZoneTimerValue(), ai->threshold()));
    if (GameObject* glow = highlight.Get()) {
        if (glow->activeSelf() != ai->playerInside()) glow->SetActive(ai->playerInside());
    }
}

}  // namespace gf::world
