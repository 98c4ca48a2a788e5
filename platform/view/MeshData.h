#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace gf {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// A triangle mesh in the object's space, shared by every renderer that draws it: build it once
// (see MeshBuilder) and hand the same pointer to each copy.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<unsigned> indices;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

}  // namespace gf
