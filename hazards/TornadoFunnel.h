#pragma once

#include <cstddef>
#include <vector>

#include "core/Component.h"
#include "core/Ref.h"

namespace gf::hazards {

// Turns the bands of the tornado's funnel about their own up axis, in game time, on top of the
// spin of the layer they belong to: the band nearest the ground fastest, the top one slowest.
class TornadoFunnel : public Component {
  public:
    std::vector<Ref<GameObject>> bands;  // from the ground up
    float groundSpeed = -300.0f;         // degrees per second of the lowest band
    float topSpeed = 0.0f;               // and of the highest

    float SpeedOf(std::size_t band) const;

  protected:
    void Update() override;
};

}  // namespace gf::hazards
