#pragma once

#include <glm/glm.hpp>

#include "view/OutdoorLook.h"

namespace gf {
class Environment;
}

namespace gf::render {

// The outdoor look the 3D view is drawn with: a scene's Environment, or the defaults.
struct WorldLook : OutdoorLook {
    glm::vec3 lightDirection = glm::normalize(glm::vec3(-0.5f, -0.62f, 0.6f));

    static WorldLook From(const Environment* environment);
    // Distance at which the fog hides everything (98.5 %): nothing further is drawn.
    float fogEnd() const { return 2.05f / fogDensity; }
    bool SameGround(const WorldLook& o) const {
        return groundLow == o.groundLow && groundHigh == o.groundHigh &&
               groundSlope == o.groundSlope && groundPatch == o.groundPatch && sun == o.sun &&
               ambient == o.ambient;
    }
    // Sunlight the ground throws back up, which lights what faces down: without it the
    // undersides of rocks and bodies are black, and a rock reads as a dark hut under a roof.
    glm::vec3 bounce() const { return groundLow * sun * 0.3f; }
    // Sun, sky and ground light on a surface facing `normal`.
    glm::vec3 Light(const glm::vec3& normal) const {
        const float facing = glm::max(glm::dot(normal, -lightDirection), 0.0f);
        const float sky = 0.5f + 0.5f * normal.y;
        return ambient * sky + bounce() * (1.0f - sky) + sun * 0.75f * facing;
    }
};

}  // namespace gf::render
