#pragma once

#include <array>
#include <functional>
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
// a chunk's edges where it meets a chunk of another level, so the levels of detail meet
// without gaps. The nearest level follows the physics triangles exactly.
class TerrainMesh {
  public:
    TerrainMesh(const TerrainData& terrain, const WorldLook& look);
    // Distances from the eye at which chunks turn coarser, one per step after the first; a
    // negative one skips its level (so the nearest ground can be coarse, which is cheaper).
    using LevelDistances = std::array<float, 4>;
    // Called before the draw of each level (an index into kSteps), to choose its program.
    using LevelHook = std::function<void(std::size_t level)>;
    // Returns the number of triangles drawn.
    int Draw(const glm::mat4& viewProj, const glm::mat4& model, const glm::vec3& eye,
             const LevelDistances& levels, float farDistance,
             const LevelHook& beforeLevel = {}) const;
    const WorldLook& look() const { return look_; }
    // The grid step of the level last drawn under a point of the terrain's own space: 1 where
    // nothing was drawn. Marks laid on the ground follow TerrainData::HeightAt with it, since the
    // coarse triangles between exact heights can lie above them.
    int DrawnStep(float x, float z) const;

    static constexpr int kChunkCells = 16;
    static constexpr std::array<int, 5> kSteps = {1, 2, 4, 8, 16};
    enum Edge { kLowZ, kHighZ, kLowX, kHighX, kEdges };
    // One chunk at one level: indices into the level's mesh.
    struct ChunkLevel {
        std::vector<unsigned> surface;
        std::array<std::vector<unsigned>, kEdges> skirts;
    };

  private:
    struct Chunk {
        std::array<ChunkLevel, kSteps.size()> levels;
        glm::vec3 min, max;
        int column = 0, row = 0;  // place in the grid of chunks
    };
    bool NeedsSkirt(const Chunk& chunk, int edge) const;
    std::array<std::unique_ptr<ColouredMesh>, kSteps.size()> meshes_;   // every chunk, per level
    mutable std::array<std::vector<unsigned>, kSteps.size()> indices_;  // this frame's chunks
    std::vector<Chunk> chunks_;                                         // row by row
    int chunksPerSide_ = 0;
    float half_ = 0.0f, perChunk_ = 1.0f;  // where the grid lies: its corner, chunks a unit
    mutable std::vector<int> drawnLevel_;  // this frame's level per chunk, -1 when not drawn
    WorldLook look_;
    mutable std::vector<std::pair<float, const Chunk*>> order_;
};

}  // namespace gf::render
