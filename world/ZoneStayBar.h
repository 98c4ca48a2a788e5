#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace gf {
class Slider;
}

namespace gf::hazards {
class TornadoAI;
}

namespace gf::world {

// The danger-zone counter's companions: a bar that fills as the stay in the zone goes on (full
// at the win) and empties when the player leaves, and behind the counter a glow while the player
// is inside and a plate while outside.
class ZoneStayBar : public Component {
  public:
    Ref<hazards::TornadoAI> tornado;  // scene-set
    Ref<Slider> bar;                  // scene-set
    Ref<GameObject> highlight;        // scene-set
    Ref<GameObject> plate;            // scene-set

    // Share of the stay done: the counter over the value it must pass, 0 to 1.
    static float Progress(float counter, float threshold);

  protected:
    void Update() override;
};

}  // namespace gf::world
