#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

#include "render/DepthBands.h"
#include "render/FramePart.h"
#include "render/GlMesh.h"
#include "render/GlProgram.h"
#include "render/GroundDecals.h"
#include "render/MeshCache.h"
#include "render/SceneryRenderer.h"
#include "render/ShadedProgram.h"
#include "render/TerrainMesh.h"
#include "render/WorldLook.h"

namespace gf {
class Scene;
class MeshRenderer;
class TerrainData;
}  // namespace gf

namespace gf::render {

// Draws the 3D view of a scene from its first active camera: every mesh renderer (opaque first,
// then translucent ones back to front), scenery batches, the terrain, marks and shadows on the
// ground, particle fields, a directional light and fog toward the horizon, in the scene's
// Environment look. The quality level's detail tier sets draw distances and ground detail.
// Needs a current OpenGL 3.3 core context.
class SceneRenderer {
  public:
    SceneRenderer();
    ~SceneRenderer();

    void Draw(Scene& scene, int width, int height, double seconds);
    // The parts of the frames drawn from now on (the UI is not drawn here).
    void Select(const FrameSelection& parts) { parts_ = parts; }

  private:
    struct Detail {
        TerrainMesh::LevelDistances terrainLevels;  // where the terrain turns coarser
        SceneryRenderer::Distances scenery;         // how far scenery is drawn, in what detail
        float shadowDistance;                       // scenery shadows further away are not drawn
        float fogScale;                             // thicker fog hides (and spares) the far ground
        float pointPixels;                          // the largest particle on screen, in pixels
        GroundDecals::MarkDetail marks;             // danger-zone rings and tyre tracks
        bool faceted;                               // one colour a triangle (ShadedProgram)
    };
    static Detail DetailFor(int tier);
    const TerrainMesh& Terrain(const TerrainData& terrain, const WorldLook& look);
    // `meshes`: the scene's mesh renderers, the heightfields among them drawn here.
    void DrawGround(Scene& scene, const std::vector<MeshRenderer*>& meshes,
                    const glm::mat4& viewProj, const glm::vec3& eye, const WorldLook& look,
                    const Detail& detail, double seconds);
    void DrawParticles(Scene& scene, const glm::mat4& viewProj, const glm::vec3& eye, int height,
                       float maxPixels, float fovY, double seconds);

    // Where the frame is seen from, and how the world projects onto the window.
    struct View {
        glm::vec3 eye;
        glm::mat4 viewProj;
        float fovY;
    };
    static View ViewOf(Scene& scene, const WorldLook& look, int width, int height);
    // A mesh renderer to draw this frame: where it is and how far from the eye.
    struct Item {
        const MeshRenderer* mesh;
        glm::mat4 model;
        float distance;
    };
    // The mesh renderers of the frame, sorted for drawing (the heightfields are the ground's).
    void CollectItems(const std::vector<MeshRenderer*>& meshes, const View& view,
                      std::vector<Item>& opaque, std::vector<Item>& translucent) const;
    // The lit program, set up for this frame: where its per-item uniforms are.
    struct LitUniforms {
        int model, normal, color, unlit, fogDensity;
        float density;  // the fog's, for a renderer whose haze is 1
    };
    LitUniforms UseLit(const Detail& detail, const WorldLook& look, const View& view) const;
    void DrawItem(const LitUniforms& lit, const Item& item);
    void DrawOpaque(Scene& scene, const LitUniforms& lit, const std::vector<Item>& opaque);
    void DrawTranslucent(const LitUniforms& lit, const std::vector<Item>& translucent);

    bool Drawn(FramePart part) const { return parts_.Draws(part); }

    FrameSelection parts_;
    ShadedProgram lit_;
    GlProgram points_;
    ShadedProgram ground_;
    SceneryRenderer scenery_;
    DepthBands depthBands_;
    GroundDecals decals_;
    std::unique_ptr<GlMesh> box_, sphere_, cylinder_, cone_;
    std::map<const TerrainData*, std::unique_ptr<TerrainMesh>> terrains_;
    MeshCache meshes_;
    unsigned pointVao_ = 0, pointVbo_ = 0;
    std::vector<glm::vec4> pointScratch_;
};

}  // namespace gf::render
