#pragma once

#include <glm/glm.hpp>

namespace gf {
class Environment;
}

namespace gf::render {

// The outdoor look the 3D view is drawn with: a scene's Environment, or the defaults.
struct WorldLook {
    glm::vec3 sky{0.62f, 0.7f, 0.8f};
    float fogDensity = 1.0f / 700.0f;
    glm::vec3 sun{1.0f, 0.96f, 0.88f};
    glm::vec3 ambient{0.30f, 0.33f, 0.40f};
    glm::vec3 groundLow{0.86f, 0.89f, 0.95f};
    glm::vec3 groundHigh{0.95f, 0.97f, 1.0f};
    glm::vec3 groundSlope{0.62f, 0.66f, 0.74f};
    glm::vec3 groundPatch{0.78f, 0.82f, 0.9f};
    glm::vec3 lightDirection = glm::normalize(glm::vec3(-0.5f, -0.62f, 0.6f));

    static WorldLook From(const Environment* environment);
    // Distance at which the fog hides everything (98.5 %): nothing further is drawn.
    float fogEnd() const { return 2.05f / fogDensity; }
    bool SameGround(const WorldLook& o) const {
        return groundLow == o.groundLow && groundHigh == o.groundHigh &&
               groundSlope == o.groundSlope && groundPatch == o.groundPatch && sun == o.sun &&
               ambient == o.ambient;
    }
    // Sun and sky light on a surface facing `normal`.
    glm::vec3 Light(const glm::vec3& normal) const {
        const float facing = glm::max(glm::dot(normal, -lightDirection), 0.0f);
        return ambient * (0.5f + 0.5f * normal.y) + sun * 0.75f * facing;
    }
};

}  // namespace gf::render
