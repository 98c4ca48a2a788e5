#pragma once

#include <glm/glm.hpp>

#include "core/Component.h"

namespace gf {

// A point light; the desktop runner draws it as a glowing spot whose size follows the intensity.
class Light : public Component {
  public:
    float intensity = 1.0f;
    glm::vec4 color{1.0f, 0.1f, 0.05f, 1.0f};
};

}  // namespace gf
