#include "render/MeshCache.h"

#include "view/MeshData.h"

namespace gf::render {

namespace {
constexpr int kSweepEvery = 4096;  // lookups between sweeps for meshes that are gone
}

const GlMesh& MeshCache::Get(const std::shared_ptr<const MeshData>& mesh) {
    if (++lookupsSinceSweep_ >= kSweepEvery) DropExpired();
    Entry& entry = entries_[mesh.get()];
    // A freed mesh's address may come back for a new one: the weak pointer tells them apart.
    if (!entry.gpu || entry.source.expired()) {
        std::vector<Vertex> vertices;
        vertices.reserve(mesh->vertices.size());
        for (const MeshVertex& v : mesh->vertices) vertices.push_back({v.position, v.normal});
        entry.gpu = std::make_unique<GlMesh>(vertices, mesh->indices);
        entry.source = mesh;
    }
    return *entry.gpu;
}

void MeshCache::DropExpired() {
    lookupsSinceSweep_ = 0;
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.source.expired() ? entries_.erase(it) : std::next(it);
}

}  // namespace gf::render
