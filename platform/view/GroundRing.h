#pragma once

#include <glm/glm.hpp>

#include "core/Component.h"

namespace gf {

// A ring lying on the ground around the object, drawn as a broken band of dust that turns.
class GroundRing : public Component {
  public:
    float radius = 10.0f;
    float width = 4.0f;
    glm::vec4 colour{0.45f, 0.36f, 0.27f, 0.75f};
    glm::vec4 debris{0.3f, 0.24f, 0.18f, 0.85f};  // the clods strewn over the band
    float spin = 20.0f;                           // degrees per second
};

}  // namespace gf
