#pragma once

#include <glm/glm.hpp>

#include "core/Component.h"

namespace gf {

// A stream of particles leaving the object along its backward axis (exhaust smoke and the
// like): the desktop runner draws `rate` particles a second living one second each.
class ParticleEmitter : public Component {
  public:
    float startSpeed = 1.0f;           // units per second
    glm::vec4 startColor{1, 1, 1, 1};  // with opacity
    float rate = 10.0f;                // particles per second
    float particleSize = 0.25f;
};

}  // namespace gf
