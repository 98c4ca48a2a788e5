#pragma once

#include <glm/glm.hpp>

#include "core/Component.h"

namespace gf {

// Makes its object modal: while it is shown, a dimming shade over the whole canvas is drawn just
// before it, and the pointer reaches nothing drawn earlier.
class ModalShade : public Component {
  public:
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.55f};
};

}  // namespace gf
