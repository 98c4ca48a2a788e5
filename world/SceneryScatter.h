#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace gf::world {

class SceneryKit;
struct ChapterLook;

// Landmarks strewn over the playable square from a seed: the chapter's trees, rocks, fences,
// barns, bales and power lines, and small tufts that show speed, none within `clearRadius` of the
// kept-clear points (the spawn).
class SceneryScatter {
  public:
    struct Counts {
        int trees = 150;
        int rocks = 60;
        int barns = 7;
        int fences = 14;
        int powerLines = 2;
        int tufts = 2500;
    };
    static void Build(SceneryKit& kit, const ChapterLook& look, std::uint32_t seed, float half,
                      const std::vector<glm::vec2>& keepClear, float clearRadius,
                      const Counts& counts);
};

}  // namespace gf::world
