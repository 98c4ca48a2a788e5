#pragma once

#include "core/Component.h"

namespace gf {

// Per-vehicle placement of the follow camera.
class CameraConfiguration : public Component {
  public:
    float distance = 6.0f;
    float height = 2.2f;
};

}  // namespace gf
