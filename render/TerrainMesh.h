#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "render/GlMesh.h"

namespace gf {
class TerrainData;
}

namespace gf::render {

// A heightfield drawn in square chunks: chunks outside the view are skipped, and far ones use a
// coarse mesh. Skirts hang from every chunk's edges so the two levels of detail meet without
// gaps. Near chunks follow the physics triangles exactly.
class TerrainMesh {
  public:
    explicit TerrainMesh(const TerrainData& terrain);
    // `model` places the terrain; `draw` is called with each chunk mesh to draw.
    void Draw(const glm::mat4& viewProj, const glm::mat4& model, const glm::vec3& eye) const;

    static constexpr int kChunkCells = 32;
    static constexpr int kCoarseStep = 4;
    static constexpr float kDetailDistance = 90.0f;

  private:
    struct Chunk {
        std::unique_ptr<GlMesh> fine, coarse;
        glm::vec3 min, max;
    };
    std::vector<Chunk> chunks_;
};

}  // namespace gf::render
