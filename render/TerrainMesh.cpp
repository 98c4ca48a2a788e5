/*
 * Builds the ground from a height grid as square chunks at several levels of detail, and chooses a
 * level for each visible chunk every frame. The constructor colours and lights the samples once,
 * then puts the chunks' vertices into one shared list per level while each chunk keeps its own
 * indices. Draw collects chunks in range, records their levels in drawnLevel_, and only then
 * gathers surfaces and skirts, because NeedsSkirt compares neighbours through that record.
 * DrawnStep reads it too, so its answers describe the latest Draw.
 */
#include "render/TerrainMesh.h"

#include <algorithm>
#include <cmath>

#include "physics/Terrain.h"
#include "render/FrustumCull.h"

namespace gf::render {

namespace {

// Index of sample (x, z) in a row-major grid n samples wide, widened before the product.
std::size_t Cell(int z, int n, int x) {
    return static_cast<std::size_t>(z) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x);
}

// Mixes a grid position into a repeatable value from 0 to 1, both included, so rebuilding the mesh
// gives the same pattern. The casts to unsigned make negative coordinates and overflow wrap in a
// defined way, and a different salt gives a different pattern.
float Hash(int x, int z, std::uint32_t salt) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x85EBCA77u ^
                      static_cast<std::uint32_t>(z) * 0xC2B2AE3Du ^ salt * 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

// Blends the hashes of the four surrounding whole-number corners, so the result also stays within
// 0 to 1.
float Noise(float x, float z, std::uint32_t salt) {
    // Rounding down keeps the fraction positive below zero: x = -0.5 gives corner -1 and fraction
    // 0.5.
    const int x0 = static_cast<int>(std::floor(x)), z0 = static_cast<int>(std::floor(z));
    float fx = x - static_cast<float>(x0), fz = z - static_cast<float>(z0);
    // Eases the fraction so the slope is zero at the corners and no crease shows between squares;
    // 0.25 becomes about 0.156.
    fx = fx * fx * (3.0f - 2.0f * fx);
    fz = fz * fz * (3.0f - 2.0f * fz);
    const float a = Hash(x0, z0, salt), b = Hash(x0 + 1, z0, salt);
    const float c = Hash(x0, z0 + 1, salt), d = Hash(x0 + 1, z0 + 1, salt);
    return glm::mix(glm::mix(a, b, fx), glm::mix(c, d, fx), fz);
}

// Lit ground colour of every sample of the grid.
std::vector<glm::vec3> GroundColours(const TerrainData& t, const WorldLook& look) {
    const int n = t.samples();
    const float half = t.size() * 0.5f, spacing = t.spacing();
    // The lower limit prevents a division by zero on level ground, where height then comes out as
    // 0.
    const float span = std::max(1e-3f, t.maxHeight() - t.minHeight());
    std::vector<glm::vec3> out(static_cast<std::size_t>(n * n));
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // The grid is centred on the origin, so sample 0 lies at -half.
            const float wx = -half + static_cast<float>(x) * spacing,
                        wz = -half + static_cast<float>(z) * spacing;
            // At the border the missing neighbour is replaced by the sample itself, and the
            // divisor below shrinks from two spacings to one. This needs at least two samples a
            // side.
            const int xl = std::max(0, x - 1), xr = std::min(n - 1, x + 1);
            const int zl = std::max(0, z - 1), zr = std::min(n - 1, z + 1);
            const float dx =
                (t.Sample(xr, z) - t.Sample(xl, z)) / (static_cast<float>(xr - xl) * spacing);
            const float dz =
                (t.Sample(x, zr) - t.Sample(x, zl)) / (static_cast<float>(zr - zl) * spacing);
            const glm::vec3 normal = glm::normalize(glm::vec3(-dx, 1.0f, -dz));
            // Shading from a steeper copy of the ground, so gentle hills still show.
            const glm::vec3 shadeNormal = glm::normalize(glm::vec3(-dx * 2.5f, 1.0f, -dz * 2.5f));
            const float height = (t.Sample(x, z) - t.minHeight()) / span;
            glm::vec3 c =
                glm::mix(look.groundLow, look.groundHigh, glm::smoothstep(0.35f, 0.9f, height));
            // Broad patches and finer ones are mixed with weights that add up to 1, which keeps
            // the sum in the range the thresholds below expect.
            const float patches = Noise(wx / 55.0f, wz / 55.0f, 11) * 0.65f +
                                  Noise(wx / 13.0f, wz / 13.0f, 12) * 0.35f;
            c = glm::mix(c, look.groundPatch, glm::smoothstep(0.5f, 0.72f, patches));
            // Uses the true normal, not the steeper one. The slope colour takes over fully once
            // normal.y drops to 8/9, a slope of about 27 degrees.
            c = glm::mix(c, look.groundSlope, glm::clamp((1.0f - normal.y) * 9.0f, 0.0f, 1.0f));
            // Varies the brightness of single samples between 0.9 and 1.1.
            c *= 0.9f + 0.2f * Hash(x, z, 13);
            out[Cell(z, n, x)] = c * look.Light(shadeNormal);
        }
    return out;
}

// The mean colour of the samples a coarse vertex stands for, so far chunks keep the near tone.
glm::vec3 Averaged(const std::vector<glm::vec3>& colours, int n, int gx, int gz, int step) {
    if (step == 1) return colours[Cell(gz, n, gx)];
    glm::vec3 sum(0.0f);
    int count = 0;
    // The window covers r samples to each side and is cut off at the grid's border: step 4
    // averages 5 x 5 samples inside the map but 3 x 3 at a corner.
    const int r = step / 2;
    for (int z = std::max(0, gz - r); z <= std::min(n - 1, gz + r); ++z)
        for (int x = std::max(0, gx - r); x <= std::min(n - 1, gx + r); ++x, ++count)
            sum += colours[Cell(z, n, x)];
    return sum / static_cast<float>(std::max(1, count));
}

// Appends one chunk's vertices to `v` and returns its indices (into `v`): the surface, and a
// skirt under each edge in TerrainMesh::Edge order.
TerrainMesh::ChunkLevel BuildChunk(const TerrainData& t, const std::vector<glm::vec3>& colours,
                                   int x0, int z0, int cells, int step,
                                   std::vector<ColouredVertex>& v) {
    const float half = t.size() * 0.5f, spacing = t.spacing();
    // Vertices along one side: 32 cells at step 4 give 9. The step must divide the cells evenly,
    // or the last row would stop short of the chunk's edge; the constructor checks this.
    const int n = cells / step + 1, samples = t.samples();
    // Coarser levels can miss the true surface by more, so their skirts hang lower: 3 units at
    // step 1, 7.5 at step 4.
    const float skirt = 1.5f + 1.5f * static_cast<float>(step);
    // Chunks of a level share one vertex list, so indices start from what is already there.
    const auto offset = static_cast<unsigned>(v.size());
    TerrainMesh::ChunkLevel out;
    std::vector<unsigned>& idx = out.surface;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int gx = x0 + i * step, gz = z0 + j * step;
            v.push_back({{-half + static_cast<float>(gx) * spacing, t.Sample(gx, gz),
                          -half + static_cast<float>(gz) * spacing},
                         glm::vec4(Averaged(colours, samples, gx, gz, step), 1.0f)});
        }
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            // With n = 3, the square at j = 1, i = 0 has corners 3, 4, 6 and 7, plus the offset.
            const auto a = offset + static_cast<unsigned>(j * n + i), b = a + 1,
                       c = a + static_cast<unsigned>(n), d = c + 1;
            // The physics heightfield's diagonal: from (x+1, z) to (x, z+1).
            idx.insert(idx.end(), {a, c, b, b, c, d});
        }
    // Walks along an edge from fromIndex in strides and hangs a quad below each segment. The lower
    // vertices keep the edge's colour, so the strip blends with the ground above it.
    auto hang = [&](std::vector<unsigned>& idx, int fromIndex, int stride) {
        for (int k = 0; k + 1 < n; ++k) {
            const auto top0 = offset + static_cast<unsigned>(fromIndex + k * stride),
                       top1 = offset + static_cast<unsigned>(fromIndex + (k + 1) * stride);
            const auto base = static_cast<unsigned>(v.size());
            // Copies, not references, because push_back may move the vector's storage.
            ColouredVertex b0 = v[top0], b1 = v[top1];
            b0.position.y -= skirt;
            b1.position.y -= skirt;
            v.push_back(b0);
            v.push_back(b1);
            idx.insert(idx.end(), {top0, base, top1, top1, base, base + 1});
        }
    };
    // Row edges step by 1 and column edges by n: with n = 3, the high x edge starts at 2 and
    // visits 2, 5 and 8.
    hang(out.skirts[TerrainMesh::kLowZ], 0, 1);
    hang(out.skirts[TerrainMesh::kHighZ], (n - 1) * n, 1);
    hang(out.skirts[TerrainMesh::kLowX], 0, n);
    hang(out.skirts[TerrainMesh::kHighX], n - 1, n);
    return out;
}

void Append(std::vector<unsigned>& to, const std::vector<unsigned>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

TerrainMesh::TerrainMesh(const TerrainData& t, const WorldLook& look) : look_(look) {
    const std::vector<glm::vec3> colours = GroundColours(t, look);
    const int cells = t.samples() - 1;
    const float half = t.size() * 0.5f, s = t.spacing();
    half_ = half;
    // The inverse of a chunk's side length, with which DrawnStep turns a position into a column
    // and row.
    perChunk_ = 1.0f / (s * static_cast<float>(kChunkCells));
    std::array<std::vector<ColouredVertex>, kSteps.size()> vertices;
    // Rounded up to equal the number of steps each loop below takes: with 32 cells a chunk, 100
    // cells give starts 0, 32, 64 and 96, so 4.
    chunksPerSide_ = (cells + kChunkCells - 1) / kChunkCells;
    // Chunks are stored row by row, x running fastest. DrawnStep and NeedsSkirt rely on this order
    // to find a chunk's entry in drawnLevel_.
    for (int z0 = 0; z0 < cells; z0 += kChunkCells)
        for (int x0 = 0; x0 < cells; x0 += kChunkCells) {
            const int size = std::min({kChunkCells, cells - x0, cells - z0});
            Chunk chunk;
            chunk.column = x0 / kChunkCells;
            chunk.row = z0 / kChunkCells;
            // A level whose step does not divide the chunk's size stays empty, and Draw falls back
            // to a finer one.
            for (std::size_t level = 0; level < kSteps.size(); ++level)
                if (size % kSteps[level] == 0)
                    chunk.levels[level] =
                        BuildChunk(t, colours, x0, z0, size, kSteps[level], vertices[level]);
            // The height range is the whole map's, which is loose but encloses the surface. The
            // extra 14 units below make room for skirts, which reach 13.5 at step 8.
            chunk.min = {-half + static_cast<float>(x0) * s, t.minHeight() - 14.0f,
                         -half + static_cast<float>(z0) * s};
            chunk.max = {chunk.min.x + static_cast<float>(size) * s, t.maxHeight(),
                         chunk.min.z + static_cast<float>(size) * s};
            chunks_.push_back(std::move(chunk));
        }
    for (std::size_t level = 0; level < kSteps.size(); ++level)
        meshes_[level] = std::make_unique<ColouredMesh>(vertices[level], std::vector<unsigned>{});
}

// Takes a position in the terrain's own space and tells how many samples apart the vertices drawn
// there are, with 1 as the answer when no drawn chunk covers it.
int TerrainMesh::DrawnStep(float x, float z) const {
    // Asked for every vertex of every mark each frame: no floor (a library call here), as the
    // range check leaves only points at or past the grid's corner.
    const float column = (x + half_) * perChunk_, row = (z + half_) * perChunk_;
    const auto side = static_cast<float>(chunksPerSide_);
    // Not a number, off the grid, or before the first draw.
    if (!(column >= 0.0f && row >= 0.0f && column < side && row < side) || drawnLevel_.empty())
        return 1;
    // The casts round down here because both values are known not to be negative.
    const int level =
        drawnLevel_[Cell(static_cast<int>(row), chunksPerSide_, static_cast<int>(column))];
    return level < 0 ? 1 : kSteps[static_cast<std::size_t>(level)];
}

// Valid only after Draw has recorded the levels of the visible chunks.
bool TerrainMesh::NeedsSkirt(const Chunk& c, int edge) const {
    // Offsets to the neighbour across each edge, which must stay in the order of
    // TerrainMesh::Edge.
    static constexpr int kStepX[kEdges] = {0, 0, -1, 1}, kStepZ[kEdges] = {-1, 1, 0, 0};
    const int x = c.column + kStepX[edge], z = c.row + kStepZ[edge];
    // The map's own edge keeps its skirt, so the ground never shows its underside.
    if (x < 0 || z < 0 || x >= chunksPerSide_ || z >= chunksPerSide_) return true;
    const int own = drawnLevel_[Cell(c.row, chunksPerSide_, c.column)];
    const int other = drawnLevel_[Cell(z, chunksPerSide_, x)];
    // Gaps open only between levels of detail; beside a chunk out of view nothing is seen.
    return other >= 0 && other != own;
}

// Although const, it rewrites order_, indices_ and drawnLevel_, so calls on the same mesh must not
// overlap. Returns the number of triangles drawn.
int TerrainMesh::Draw(const glm::mat4& viewProj, const glm::mat4& model, const glm::vec3& eye,
                      const LevelDistances& levels, float farDistance,
                      const LevelHook& beforeLevel) const {
    // Chunk bounds are in the terrain's own space, so the view test takes the combined matrix and
    // the eye is moved into that space. Distances are therefore measured in terrain units.
    const glm::mat4 clip = viewProj * model;
    const glm::vec3 local = glm::vec3(glm::inverse(model) * glm::vec4(eye, 1.0f));
    // Near chunks first, so the depth test rejects the hidden far ground before shading it.
    order_.clear();
    for (const Chunk& c : chunks_) {
        const glm::vec3 nearest = glm::clamp(local, c.min, c.max);
        // Height is left out, so flying higher does not make the ground below coarser.
        const float d = glm::length(glm::vec2(nearest.x - local.x, nearest.z - local.z));
        if (d > farDistance || BoxOutsideView(clip, c.min, c.max)) continue;
        order_.emplace_back(d, &c);
    }
    std::sort(order_.begin(), order_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // One draw per level: a software renderer pays dearly for each draw call.
    for (auto& list : indices_) list.clear();
    // -1 marks a chunk that is not drawn this frame; the loop below overwrites it for the visible
    // ones.
    drawnLevel_.assign(chunks_.size(), -1);
    for (const auto& [d, chunk] : order_) {
        // Counts the limits passed, which must be in ascending order: with limits 100 and 250, a
        // distance of 120 gives level 1 and exactly 100 stays at 0. The second loop then steps
        // back to a level this chunk has.
        std::size_t level = 0;
        while (level < levels.size() && d > levels[level]) ++level;
        while (level > 0 && chunk->levels[level].surface.empty()) --level;
        drawnLevel_[static_cast<std::size_t>(chunk - chunks_.data())] = static_cast<int>(level);
    }
    // A separate pass, since a neighbour further away would not have its level yet if skirts were
    // chosen in the loop above.
    for (const auto& [d, chunk] : order_) {
        const auto level =
            static_cast<std::size_t>(drawnLevel_[static_cast<std::size_t>(chunk - chunks_.data())]);
        const ChunkLevel& mesh = chunk->levels[level];
        Append(indices_[level], mesh.surface);
        for (int edge = 0; edge < kEdges; ++edge)
            if (NeedsSkirt(*chunk, edge))
                Append(indices_[level], mesh.skirts[static_cast<std::size_t>(edge)]);
    }
    int triangles = 0;
    for (std::size_t level = 0; level < kSteps.size(); ++level) {
        if (indices_[level].empty()) continue;
        // The hook is optional and runs just before a level is drawn, so the caller can adjust
        // drawing state for it; levels with no indices are skipped.
        if (beforeLevel) beforeLevel(level);
        meshes_[level]->FillIndices(indices_[level]);
        meshes_[level]->Draw();
        triangles += meshes_[level]->triangles();
    }
    return triangles;
}

}  // namespace gf::render
