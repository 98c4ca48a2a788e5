#pragma once

#include <glm/glm.hpp>

#include "core/Component.h"

namespace gf {

// A box of drifting particles around the object (snowfall, debris); only drawn, never simulated
// by the game.
class ParticleField : public Component {
  public:
    int count = 400;
    glm::vec3 extent{40.0f, 20.0f, 40.0f};  // size of the box, centred on the object
    glm::vec3 drift{0.0f, -2.0f, 0.0f};     // units per second
    float particleSize = 0.12f;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 0.9f};
    float swirl = 0.0f;  // degrees per second about the object's up axis
};

}  // namespace gf
