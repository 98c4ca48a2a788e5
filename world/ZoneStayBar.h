#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace gf {
class Image;
class Slider;
}  // namespace gf

namespace gf::hazards {
class TornadoAI;
}

namespace gf::world {

// The danger-zone counter's companions: a bar that fills as the stay in the zone goes on (full
// at the win) and empties when the player leaves, and behind the counter a glow while the player
// is inside (it blinks near the zone's edge, where leaving would empty the bar) and a plate while
// outside.
class ZoneStayBar : public Component {
  public:
    Ref<hazards::TornadoAI> tornado;  // scene-set
    Ref<Slider> bar;                  // scene-set
    Ref<GameObject> highlight;        // scene-set
    Ref<GameObject> plate;            // scene-set

    float edgeWarning = 12.0f;  // units inside the edge where the glow starts blinking

    // Share of the stay done: the counter over the value it must pass, 0 to 1.
    static float Progress(float counter, float threshold);
    // The glow's share of its own opacity `seconds` into the stay, `distance` from the centre of
    // a zone of `radius`: steady deep inside, blinking three times a second near the edge.
    float GlowShare(float distance, float radius, double seconds) const;

  protected:
    void Start() override;
    void Update() override;

  private:
    Ref<Image> glowImage_;    // the highlight's panel
    float glowAlpha_ = 1.0f;  // its own opacity, as built
};

}  // namespace gf::world
