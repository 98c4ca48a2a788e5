#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "core/Component.h"

namespace gf {

// A square grid of heights centred on the origin. Heights between samples follow the same two
// triangles per cell as the physics heightfield, so a ray cast and HeightAt agree.
class TerrainData {
  public:
    // `samples` per side (>= 2) over `size` units; heights all 0.
    TerrainData(int samples, float size);
    // Gentle hills from seeded value noise: `amplitude` is the largest height above the lowest.
    static std::shared_ptr<TerrainData> Generate(std::uint32_t seed, int samples, float size,
                                                 float amplitude);

    int samples() const { return samples_; }
    float size() const { return size_; }
    float spacing() const { return size_ / static_cast<float>(samples_ - 1); }
    float minHeight() const { return minHeight_; }
    float maxHeight() const { return maxHeight_; }
    float Sample(int x, int z) const {
        // Widened before the product: a large grid overflows int.
        const auto row = static_cast<std::size_t>(z) * static_cast<std::size_t>(samples_);
        return heights_[row + static_cast<std::size_t>(x)];
    }
    // Every height at once, row by row (z major); a list of the wrong size is ignored.
    void SetHeights(const std::vector<float>& heights);
    const std::vector<float>& heights() const { return heights_; }

    // Ground height under a world point; clamped to the edge outside the grid.
    float HeightAt(float x, float z) const { return HeightAt(x, z, 1); }
    // The same for the coarser surface through every `step`-th sample (cells aligned to the
    // grid's corner, split along the same diagonal): the ground as a coarse mesh draws it. Where
    // `step` does not divide the grid, its last cells end on the far edge instead (no mesh is
    // built so).
    float HeightAt(float x, float z, int step) const;
    glm::vec3 NormalAt(float x, float z) const;
    bool Contains(float x, float z) const;

  private:
    int samples_;
    float size_;
    float minHeight_ = 0.0f;
    float maxHeight_ = 0.0f;
    std::vector<float> heights_;
};

// The scene's ground: drawing, navigation and the terrain collider read its data.
class Terrain : public Component {
  public:
    std::shared_ptr<const TerrainData> data;
    float HeightAt(float x, float z) const { return data ? data->HeightAt(x, z) : 0.0f; }
};

}  // namespace gf
