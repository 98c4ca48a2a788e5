#pragma once

#include "core/Component.h"

namespace gf {

// A view into the scene; the desktop runner draws from the first enabled one it finds.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1500.0f;
};

}  // namespace gf
