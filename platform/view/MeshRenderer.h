#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "core/Component.h"

namespace gf {

class TerrainData;
struct MeshData;

enum class Primitive { Box, Sphere, Cylinder, Cone, Heightfield, Mesh };

// What the desktop runner draws for an object: a primitive of `size` (for a cylinder or cone:
// diameter in x and z, height in y; all centred, cones pointing up) at an offset in the object's
// space, in a colour; alpha below 1 draws it translucent. Primitive::Mesh draws `mesh` (scaled
// by `size`), shared between the renderers that show the same shape.
class MeshRenderer : public Component {
  public:
    Primitive primitive = Primitive::Box;
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec4 color{0.8f, 0.8f, 0.8f, 1.0f};
    bool unlit = false;
    float haze = 1.0f;  // the share of the fog's thickness it takes (less: it shows from further)
    std::shared_ptr<const TerrainData> terrain;  // for Primitive::Heightfield
    std::shared_ptr<const MeshData> mesh;        // for Primitive::Mesh
};

}  // namespace gf
