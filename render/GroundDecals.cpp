/*
 * Draws translucent decals over ground that is already in the depth buffer, by two paths that
 * share one program and the Begin/End state. Scenery shadows are built once into a mesh per grid
 * cell, kept by batch address, and then only culled by distance. Tracks, rings and blob shadows
 * are gathered anew on each call into one vertex and index list, uploaded to a single mesh and
 * drawn together.
 */
#include "render/GroundDecals.h"

#include <epoxy/gl.h>

#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "core/GameObject.h"
#include "core/Scene.h"
#include "physics/Terrain.h"
#include "render/DecalGeometry.h"
#include "view/BlobShadow.h"
#include "view/GroundMarks.h"
#include "view/GroundRing.h"
#include "view/SceneryBatch.h"

namespace gf::render {

GroundDecals::GroundDecals()
    : program_(ColouredMesh::kVertexShader, ColouredMesh::kFragmentShader) {}

// Depth writes are off so that overlapping decals blend instead of hiding one another, and the
// negative polygon offset pulls them towards the eye so they do not flicker against the ground
// they lie on.
void GroundDecals::Begin(const glm::mat4& viewProj, const glm::vec3& eye, const WorldLook& look) {
    glUseProgram(program_.id());
    glUniformMatrix4fv(program_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(program_.Uniform("uEye"), 1, glm::value_ptr(eye));
    glUniform3fv(program_.Uniform("uFog"), 1, glm::value_ptr(look.sky));
    glUniform1f(program_.Uniform("uFogDensity"), look.fogDensity);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
}

// Sets fixed values rather than restoring earlier ones. Depth writes must come back on, as a later
// depth clear obeys the mask too.
void GroundDecals::End() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GroundDecals::DrawSceneryShadows(const SceneryBatch& batch, const TerrainData& ground,
                                      const glm::mat4& viewProj, const glm::vec3& eye,
                                      const WorldLook& look, float distance) {
    BuiltShadows& built = shadows_[&batch];
    // Only the version and the count are compared, so moving or resizing a shadow in place shows
    // up only if the version changes.
    if (built.version != batch.version || built.count != batch.shadows.size()) {
        built = {};
        built.version = batch.version;
        built.count = batch.shadows.size();
        std::map<std::pair<int, int>, std::vector<const GroundShadow*>> grid;
        // Floor keeps cells equal across zero: x = -10 falls in cell -1, whose centre is -48,
        // while truncation would put it in cell 0.
        for (const GroundShadow& s : batch.shadows)
            grid[{static_cast<int>(std::floor(s.centre.x / kCellSize)),
                  static_cast<int>(std::floor(s.centre.y / kCellSize))}]
                .push_back(&s);
        for (const auto& [key, list] : grid) {
            std::vector<ColouredVertex> v;
            std::vector<unsigned> idx;
            for (const GroundShadow* s : list)
                AddDisc(v, idx, {&ground, nullptr}, s->centre, s->radius, 0.42f, 0);
            built.cells.push_back({std::make_unique<ColouredMesh>(v, idx),
                                   (glm::vec2(key.first, key.second) + 0.5f) * kCellSize});
        }
    }
    Begin(viewProj, eye, look);
    const glm::vec2 from(eye.x, eye.z);
    // Half a cell's diagonal is about 67.9 units; the 68.2 added here keeps a cell whose near
    // corner is in range though its centre is not.
    for (const ShadowCell& cell : built.cells)
        if (glm::distance(cell.centre, from) < distance + kCellSize * 0.71f) cell.mesh->Draw();
    End();
}

void GroundDecals::DrawMarks(Scene& scene, const DrawnGround& ground, const glm::mat4& viewProj,
                             const glm::vec3& eye, const WorldLook& look, double seconds,
                             const MarkDetail& detail) {
    vertices_.clear();
    indices_.clear();
    // A long drive leaves up to thousands of track quads, most behind the camera or far away.
    for (const GroundMarks* marks : scene.FindObjectsOfType<GroundMarks>())
        if (marks->enabled())
            for (const GroundQuad& q : marks->quads())
                if (QuadInView(viewProj, ground, eye, q, detail.markDistance))
                    AddQuad(vertices_, indices_, ground, q, 0);
    for (const GroundRing* ring : scene.FindObjectsOfType<GroundRing>())
        if (ring->enabled())
            AddRing(vertices_, indices_, ground, *ring, seconds, viewProj, detail.ringDensity,
                    detail.clodsPerPiece);
    for (const BlobShadow* blob : scene.FindObjectsOfType<BlobShadow>()) {
        if (!blob->enabled()) continue;
        const glm::vec3 at = blob->transform().position();
        const float floor = ground.HeightAt(at.x, at.z, at.y - 0.5f);
        // Fainter and wider as the object rises off the ground.
        const float rise = std::max(0.0f, at.y - floor);
        // At a rise of 4 the darkness halves to 0.275 and the radius grows by a fifth; from a rise
        // of 51 the blob is too faint to draw.
        const float darkness = 0.55f / (1.0f + rise * 0.25f);
        if (darkness > 0.04f)
            AddDisc(vertices_, indices_, ground, {at.x, at.z}, blob->radius * (1.0f + rise * 0.05f),
                    darkness, floor);
    }
    // Leaves before the upload and before Begin touches any GL state.
    if (indices_.empty()) return;
    dynamic_.Fill(vertices_, indices_);
    Begin(viewProj, eye, look);
    dynamic_.Draw();
    End();
}

}  // namespace gf::render
