#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

#include "render/ColouredMesh.h"
#include "render/DecalGeometry.h"
#include "render/GlProgram.h"
#include "render/WorldLook.h"

namespace gf {
class Scene;
class SceneryBatch;
class TerrainData;
}  // namespace gf

namespace gf::render {

// Translucent marks laid on the terrain, following its heights: soft shadows under objects and
// scenery, tyre tracks and the dust rings around objects. The marks drawn every frame follow the
// levels of detail the ground was drawn with, so its coarse triangles never hide them.
class GroundDecals {
  public:
    GroundDecals();

    // The shadows of a scenery batch within `distance` of the eye (built once per batch).
    void DrawSceneryShadows(const SceneryBatch& batch, const TerrainData& ground,
                            const glm::mat4& viewProj, const glm::vec3& eye, const WorldLook& look,
                            float distance);
    struct MarkDetail {
        float ringDensity;   // pieces of a danger-zone ring per unit of its radius
        int clodsPerPiece;   // clods of debris strewn over each piece
        float markDistance;  // ground marks (tyre tracks) further from the eye are not drawn
    };
    // Every blob shadow, ground mark and ground ring of the scene; only the marks and the
    // pieces of rings in view are drawn.
    void DrawMarks(Scene& scene, const DrawnGround& ground, const glm::mat4& viewProj,
                   const glm::vec3& eye, const WorldLook& look, double seconds,
                   const MarkDetail& detail);

    static constexpr float kCellSize = 96.0f;

  private:
    struct ShadowCell {
        std::unique_ptr<ColouredMesh> mesh;
        glm::vec2 centre;
    };
    struct BuiltShadows {
        int version = -1;
        std::size_t count = 0;
        std::vector<ShadowCell> cells;
    };
    void Begin(const glm::mat4& viewProj, const glm::vec3& eye, const WorldLook& look);
    void End();

    GlProgram program_;
    ColouredMesh dynamic_;
    std::vector<ColouredVertex> vertices_;
    std::vector<unsigned> indices_;
    std::map<const SceneryBatch*, BuiltShadows> shadows_;
};

}  // namespace gf::render
