#pragma once

#include <glm/glm.hpp>

namespace gf {

// Sky and fog, sunlight and the ground's colours: what a scene's outdoors looks like.
struct OutdoorLook {
    glm::vec3 sky{0.62f, 0.7f, 0.8f};
    float fogDensity = 1.0f / 700.0f;  // per unit of distance; fog = 1 - exp(-(d * density)^2)
    glm::vec3 sun{1.0f, 0.96f, 0.88f};
    glm::vec3 ambient{0.30f, 0.33f, 0.40f};
    // Ground: flat low ground, high ground, steep slopes and the scattered patches between.
    glm::vec3 groundLow{0.86f, 0.89f, 0.95f};
    glm::vec3 groundHigh{0.95f, 0.97f, 1.0f};
    glm::vec3 groundSlope{0.62f, 0.66f, 0.74f};
    glm::vec3 groundPatch{0.78f, 0.82f, 0.9f};
};

}  // namespace gf
