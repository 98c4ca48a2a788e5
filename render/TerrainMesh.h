#pragma once

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "render/ColouredMesh.h"
#include "render/WorldLook.h"

namespace gf {
class TerrainData;
}

namespace gf::render {

// A heightfield drawn in square chunks, coloured and lit once when it is built (slope shading,
// height tint, patches and a fine grain, so relief and speed can be read). Chunks outside the
// view or past the fog are skipped; further chunks use coarser meshes, and skirts hang from
// every chunk's edges so the levels of detail meet without gaps. The nearest level follows the
// physics triangles exactly.
class TerrainMesh {
  public:
    TerrainMesh(const TerrainData& terrain, const WorldLook& look);
    // Distances from the eye at which chunks turn coarser, one per step after the first; a
    // negative one skips its level (so the nearest ground can be coarse, which is cheaper).
    using LevelDistances = std::array<float, 3>;
    // Returns the number of triangles drawn.
    int Draw(const glm::mat4& viewProj, const glm::mat4& model, const glm::vec3& eye,
             const LevelDistances& levels, float farDistance) const;
    const WorldLook& look() const { return look_; }

    static constexpr int kChunkCells = 16;
    static constexpr std::array<int, 4> kSteps = {1, 2, 4, 8};

  private:
    struct Chunk {
        std::array<std::vector<unsigned>, kSteps.size()> levels;  // indices into the level's mesh
        glm::vec3 min, max;
    };
    std::array<std::unique_ptr<ColouredMesh>, kSteps.size()> meshes_;   // every chunk, per level
    mutable std::array<std::vector<unsigned>, kSteps.size()> indices_;  // this frame's chunks
    std::vector<Chunk> chunks_;
    WorldLook look_;
    mutable std::vector<std::pair<float, const Chunk*>> order_;
};

}  // namespace gf::render
