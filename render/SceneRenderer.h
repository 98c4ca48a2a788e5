#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

#include "render/GlMesh.h"
#include "render/GlProgram.h"
#include "render/MeshCache.h"
#include "render/TerrainMesh.h"

namespace gf {
class Scene;
class TerrainData;
}  // namespace gf

namespace gf::render {

// Draws the 3D view of a scene from its first active camera: every mesh renderer (opaque first,
// then translucent ones back to front), particle fields, a directional light and fog toward the
// horizon. Needs a current OpenGL 3.3 core context.
class SceneRenderer {
  public:
    SceneRenderer();
    ~SceneRenderer();

    void Draw(Scene& scene, int width, int height, double seconds);

    static constexpr glm::vec3 kSky{0.62f, 0.7f, 0.8f};

  private:
    const TerrainMesh& Terrain(const TerrainData& terrain);
    void DrawParticles(Scene& scene, const glm::mat4& viewProj, const glm::vec3& eye, int height,
                       float fovY, double seconds);

    GlProgram lit_;
    GlProgram points_;
    std::unique_ptr<GlMesh> box_, sphere_, cylinder_, cone_;
    std::map<const TerrainData*, std::unique_ptr<TerrainMesh>> terrains_;
    MeshCache meshes_;
    unsigned pointVao_ = 0, pointVbo_ = 0;
    std::vector<glm::vec4> pointScratch_;
};

}  // namespace gf::render
