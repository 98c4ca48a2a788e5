#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "core/Component.h"
#include "view/MeshRenderer.h"

namespace gf {

// One still shape of the scenery, placed in the world.
struct SceneryPiece {
    Primitive shape = Primitive::Box;
    glm::mat4 model{1.0f};  // places, turns and scales the unit shape, never mirrors it
                            // (the back faces of scenery are culled)
    glm::vec4 colour{0.8f, 0.8f, 0.8f, 1.0f};
    bool detail = false;  // ground detail (tufts, pebbles): drawn only near the eye
};

// A soft round shadow on the ground: centre (x, z) and radius in world units.
struct GroundShadow {
    glm::vec2 centre{0.0f};
    float radius = 1.0f;
};

// Many still shapes drawn together (trees, rocks, fences): the desktop runner batches them by
// area and skips far areas. Pieces are read once; bump `version` after a change.
class SceneryBatch : public Component {
  public:
    std::vector<SceneryPiece> pieces;
    std::vector<GroundShadow> shadows;
    int version = 0;
};

}  // namespace gf
