#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace gf {

class WheelCollider;

// Keeps a drawn wheel on its wheel collider's pose: turning, steering and riding the suspension.
class WheelVisual : public Component {
  public:
    Ref<WheelCollider> wheel;

  protected:
    void LateUpdate() override;
};

}  // namespace gf
