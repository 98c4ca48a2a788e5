/*
 * Builds and samples a square grid of ground heights centred on the origin. Generate fills it from
 * three octaves of seeded noise stretched to the range 0 to `amplitude`; SetHeights replaces the
 * samples and measures their range again. HeightAt turns a world point into grid coordinates and
 * interpolates within one of the cell's two triangles. NormalAt takes its slopes from HeightAt, so
 * both describe the same surface.
 */
#include "physics/Terrain.h"

#include <algorithm>
#include <cmath>

namespace gf {

namespace {

// A query beyond the map reads its nearest edge; one that is not a number reads the first row,
// never an index out of the grid.
float ClampToGrid(float g, int samples) {
    return std::isnan(g) ? 0.0f : std::clamp(g, 0.0f, static_cast<float>(samples - 1));
}

// Unsigned arithmetic wraps, so negative lattice coordinates hash as well as positive ones. The
// low 24 bits fit a float exactly, which gives a result from 0 to 1 with both ends possible.
float Hash(std::uint32_t seed, int x, int z) {
    std::uint32_t h = seed * 0x9E3779B1u ^ static_cast<std::uint32_t>(x) * 0x85EBCA77u ^
                      static_cast<std::uint32_t>(z) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// The slope is zero at t = 0 and t = 1, so neighbouring noise cells join without a crease. For
// example, 0.25 gives 0.0625 * 2.5 = 0.156.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// Value noise on a lattice of unit cells, smoothly interpolated.
float ValueNoise(std::uint32_t seed, float x, float z) {
    const int x0 = static_cast<int>(std::floor(x));
    const int z0 = static_cast<int>(std::floor(z));
    const float fx = Smooth(x - static_cast<float>(x0));
    const float fz = Smooth(z - static_cast<float>(z0));
    const float a = Hash(seed, x0, z0), b = Hash(seed, x0 + 1, z0);
    const float c = Hash(seed, x0, z0 + 1), d = Hash(seed, x0 + 1, z0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fz;
}

}  // namespace

// At least two samples keep spacing() from dividing by zero. heights_ is sized from samples_, so
// samples_ must stay declared before it.
TerrainData::TerrainData(int samples, float size)
    : samples_(std::max(2, samples)),
      size_(size),
      heights_(static_cast<std::size_t>(samples_ * samples_), 0.0f) {}

std::shared_ptr<TerrainData> TerrainData::Generate(std::uint32_t seed, int samples, float size,
                                                   float amplitude) {
    auto data = std::make_shared<TerrainData>(samples, size);
    std::vector<float> raw(data->heights_.size());
    // Both start far outside what the noise can reach (0 to 1.47), so the first sample replaces
    // them.
    float lo = 1e9f, hi = -1e9f;
    for (int z = 0; z < data->samples_; ++z)
        for (int x = 0; x < data->samples_; ++x) {
            // Three octaves with a base wavelength of about 250 units: long, low hills.
            const float wx = static_cast<float>(x) * data->spacing() / 250.0f;
            const float wz = static_cast<float>(z) * data->spacing() / 250.0f;
            float h = ValueNoise(seed, wx, wz) +
                      0.35f * ValueNoise(seed + 1, wx * 2.3f, wz * 2.3f) +
                      0.12f * ValueNoise(seed + 2, wx * 5.1f, wz * 5.1f);
            const auto row = static_cast<std::size_t>(z) * static_cast<std::size_t>(data->samples_);
            raw[row + static_cast<std::size_t>(x)] = h;
            lo = std::min(lo, h);
            hi = std::max(hi, h);
        }
    // The lower bound avoids a division by zero on flat noise. With raw heights from 0.2 to 1.2
    // and an amplitude of 30, a raw 0.7 becomes 15.
    const float span = std::max(1e-6f, hi - lo);
    for (std::size_t i = 0; i < raw.size(); ++i)
        data->heights_[i] = (raw[i] - lo) / span * amplitude;
    data->minHeight_ = 0.0f;
    data->maxHeight_ = amplitude;
    return data;
}

void TerrainData::SetHeights(const std::vector<float>& heights) {
    // Sample indexes by samples_, so the list must keep its length.
    if (heights.size() != heights_.size()) return;
    heights_ = heights;
    minHeight_ = *std::min_element(heights_.begin(), heights_.end());
    maxHeight_ = *std::max_element(heights_.begin(), heights_.end());
}

bool TerrainData::Contains(float x, float z) const {
    const float half = size_ * 0.5f;
    return x >= -half && x <= half && z >= -half && z <= half;
}

float TerrainData::HeightAt(float x, float z, int step) const {
    const int cells = samples_ - 1;
    step = std::clamp(step, 1, std::max(1, cells));
    const float half = size_ * 0.5f;
    const float gx = ClampToGrid((x + half) / spacing(), samples_);
    const float gz = ClampToGrid((z + half) / spacing(), samples_);
    // Rounds down to a multiple of `step`, then keeps the far corner inside the grid. With 9
    // samples and step 4, gx = 8 gives cell 4 and fx = 1, the far edge itself.
    const int x0 = std::min(static_cast<int>(gx) / step * step, cells - step);
    const int z0 = std::min(static_cast<int>(gz) / step * step, cells - step);
    const float fx = (gx - static_cast<float>(x0)) / static_cast<float>(step);
    const float fz = (gz - static_cast<float>(z0)) / static_cast<float>(step);
    const float h00 = Sample(x0, z0), h10 = Sample(x0 + step, z0);
    const float h01 = Sample(x0, z0 + step), h11 = Sample(x0 + step, z0 + step);
    // The cell's diagonal runs from (x0+step, z0) to (x0, z0+step), as in the physics
    // heightfield at step 1.
    if (fx + fz <= 1.0f) return h00 + (h10 - h00) * fx + (h01 - h00) * fz;
    return h11 + (h01 - h11) * (1.0f - fx) + (h10 - h11) * (1.0f - fz);
}

glm::vec3 TerrainData::NormalAt(float x, float z) const {
    // The differences span one grid spacing (2e). A rise of 1 along x over a spacing of 1 gives
    // (-1, 1, 0), a normal leaning 45 degrees away from the rise.
    const float e = spacing() * 0.5f;
    const float dx = HeightAt(x + e, z) - HeightAt(x - e, z);
    const float dz = HeightAt(x, z + e) - HeightAt(x, z - e);
    return glm::normalize(glm::vec3(-dx, 2.0f * e, -dz));
}

}  // namespace gf
