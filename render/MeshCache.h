#pragma once

#include <map>
#include <memory>

#include "render/GlMesh.h"

namespace gf {
struct MeshData;
}

namespace gf::render {

// GPU copies of shared meshes, made on first use and dropped once the mesh itself is gone, so
// every renderer of one shape draws from one buffer.
class MeshCache {
  public:
    const GlMesh& Get(const std::shared_ptr<const MeshData>& mesh);
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<const MeshData> source;
        std::unique_ptr<GlMesh> gpu;
    };
    void DropExpired();
    std::map<const MeshData*, Entry> entries_;
    int lookupsSinceSweep_ = 0;
};

}  // namespace gf::render
