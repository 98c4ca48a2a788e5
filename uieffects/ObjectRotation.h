#pragma once

#include "core/Component.h"

namespace gf::uieffects {

// Turns its object about its own flagged axes (x, y, z, in that order) at `speed` degrees per
// second of game time; starts from no rotation each time it is enabled.
class ObjectRotation : public Component {
  public:
    float speed = 0.0f;
    bool x = false;
    bool y = false;
    bool z = false;

  protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace gf::uieffects
