#include "world/ZoneStayBar.h"

#include <algorithm>
#include <utility>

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
    const bool inside = ai->playerInside();
    for (auto [shown, wanted] :
         {std::pair{highlight.Get(), inside}, std::pair{plate.Get(), !inside}})
        if (shown && shown->activeSelf() != wanted) shown->SetActive(wanted);
}

}  // namespace gf::world
