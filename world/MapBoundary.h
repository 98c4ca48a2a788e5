#pragma once

#include <glm/glm.hpp>

namespace gf {
class Scene;
}

namespace gf::world {

class SceneryKit;

// The edge of the playable square: four tall solid walls (objects "MapEdge") that nothing
// drives through, behind a visible bank of the chapter's kind along every side.
class MapBoundary {
  public:
    // `half` is half the square's side, centred on the origin.
    static void Build(Scene& scene, SceneryKit& kit, float half);
    static constexpr float kWallThickness = 12.0f;
    static constexpr float kWallHeight = 120.0f;
};

}  // namespace gf::world
