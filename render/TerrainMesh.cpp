#include "render/TerrainMesh.h"

#include <algorithm>

#include "physics/Terrain.h"

namespace gf::render {

namespace {

constexpr float kSkirt = 3.0f;

std::unique_ptr<GlMesh> BuildChunk(const TerrainData& t, int x0, int z0, int cells, int step) {
    const float half = t.size() * 0.5f, spacing = t.spacing();
    const int n = cells / step + 1;
    std::vector<Vertex> v;
    std::vector<unsigned> idx;
    auto vertexAt = [&](int gx, int gz) {
        const float wx = -half + static_cast<float>(gx) * spacing,
                    wz = -half + static_cast<float>(gz) * spacing;
        return Vertex{{wx, t.Sample(gx, gz), wz}, t.NormalAt(wx, wz)};
    };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) v.push_back(vertexAt(x0 + i * step, z0 + j * step));
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const auto a = static_cast<unsigned>(j * n + i), b = a + 1,
                       c = a + static_cast<unsigned>(n), d = c + 1;
            // The physics heightfield's diagonal: from (x+1, z) to (x, z+1).
            idx.insert(idx.end(), {a, c, b, b, c, d});
        }
    // Skirts along the four edges.
    auto skirt = [&](int fromIndex, int stride) {
        for (int k = 0; k + 1 < n; ++k) {
            const auto top0 = static_cast<unsigned>(fromIndex + k * stride),
                       top1 = static_cast<unsigned>(fromIndex + (k + 1) * stride);
            const auto base = static_cast<unsigned>(v.size());
            Vertex b0 = v[top0], b1 = v[top1];
            b0.position.y -= kSkirt;
            b1.position.y -= kSkirt;
            v.push_back(b0);
            v.push_back(b1);
            idx.insert(idx.end(), {top0, base, top1, top1, base, base + 1});
        }
    };
    skirt(0, 1);
    skirt((n - 1) * n, 1);
    skirt(0, n);
    skirt(n - 1, n);
    return std::make_unique<GlMesh>(v, idx);
}

bool Outside(const glm::mat4& m, const glm::vec3& lo, const glm::vec3& hi) {
    glm::vec4 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = m * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f);
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            bool all = true;
            for (const glm::vec4& p : c) all = all && sign * p[axis] > p.w;
            if (all) return true;
        }
    return false;
}

}  // namespace

TerrainMesh::TerrainMesh(const TerrainData& t) {
    const int cells = t.samples() - 1;
    for (int z0 = 0; z0 < cells; z0 += kChunkCells)
        for (int x0 = 0; x0 < cells; x0 += kChunkCells) {
            const int size = std::min(kChunkCells, cells - std::max(x0, z0));
            Chunk chunk;
            chunk.fine = BuildChunk(t, x0, z0, size, 1);
            chunk.coarse =
                size % kCoarseStep == 0 ? BuildChunk(t, x0, z0, size, kCoarseStep) : nullptr;
            const float half = t.size() * 0.5f, s = t.spacing();
            chunk.min = {-half + static_cast<float>(x0) * s, t.minHeight() - kSkirt,
                         -half + static_cast<float>(z0) * s};
            chunk.max = {chunk.min.x + static_cast<float>(size) * s, t.maxHeight(),
                         chunk.min.z + static_cast<float>(size) * s};
            chunks_.push_back(std::move(chunk));
        }
}

void TerrainMesh::Draw(const glm::mat4& viewProj, const glm::mat4& model,
                       const glm::vec3& eye) const {
    const glm::mat4 clip = viewProj * model;
    const glm::vec3 local = glm::vec3(glm::inverse(model) * glm::vec4(eye, 1.0f));
    for (const Chunk& c : chunks_) {
        if (Outside(clip, c.min, c.max)) continue;
        const glm::vec3 nearest = glm::clamp(local, c.min, c.max);
        const float d = glm::length(glm::vec2(nearest.x - local.x, nearest.z - local.z));
        (d > kDetailDistance && c.coarse ? *c.coarse : *c.fine).Draw();
    }
}

}  // namespace gf::render
