#include "render/GroundDecals.h"

#include <epoxy/gl.h>

#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <numbers>

#include "core/GameObject.h"
#include "core/Scene.h"
#include "physics/Terrain.h"
#include "render/FrustumCull.h"
#include "render/TerrainMesh.h"
#include "view/BlobShadow.h"
#include "view/GroundMarks.h"
#include "view/GroundRing.h"
#include "view/SceneryBatch.h"

namespace gf::render {

namespace {

constexpr float kLift = 0.08f;  // above the ground, against flicker
constexpr int kDiscSegments = 10;

// A disc darkest in the middle, fading out at its rim.
void AddDisc(std::vector<ColouredVertex>& v, std::vector<unsigned>& idx, const DrawnGround& ground,
             glm::vec2 centre, float radius, float darkness, float fallbackY) {
    const auto first = static_cast<unsigned>(v.size());
    const glm::vec4 dark(0.05f, 0.06f, 0.1f, darkness), clear(0.05f, 0.06f, 0.1f, 0.0f);
    v.push_back(
        {{centre.x, ground.HeightAt(centre.x, centre.y, fallbackY) + kLift, centre.y}, dark});
    for (int i = 0; i < kDiscSegments; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kDiscSegments;
        const glm::vec2 p = centre + radius * glm::vec2(std::cos(a), std::sin(a));
        v.push_back({{p.x, ground.HeightAt(p.x, p.y, fallbackY) + kLift, p.y}, clear});
    }
    for (int i = 0; i < kDiscSegments; ++i)
        idx.insert(idx.end(), {first, first + 1 + static_cast<unsigned>(i),
                               first + 1 + static_cast<unsigned>((i + 1) % kDiscSegments)});
}

void AddQuad(std::vector<ColouredVertex>& v, std::vector<unsigned>& idx, const DrawnGround& ground,
             const GroundQuad& q, float fallbackY) {
    const auto first = static_cast<unsigned>(v.size());
    for (const glm::vec2& c : q.corners)
        v.push_back({{c.x, ground.HeightAt(c.x, c.y, fallbackY) + kLift, c.y}, q.colour});
    idx.insert(idx.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Whether a mark on the ground lies within `distance` of the eye and in view.
bool QuadInView(const glm::mat4& viewProj, const DrawnGround& ground, const glm::vec3& eye,
                const GroundQuad& q, float distance) {
    glm::vec2 lo = q.corners[0], hi = q.corners[0];
    for (const glm::vec2& c : q.corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    const glm::vec2 mid = (lo + hi) * 0.5f;
    const glm::vec2 off = mid - glm::vec2(eye.x, eye.z);
    if (glm::dot(off, off) > distance * distance) return false;
    const float y = ground.HeightAt(mid.x, mid.y, 0.0f);
    const float rise = 1.0f + glm::length(hi - lo);  // the ground's rise over the quad
    return !BoxOutsideView(viewProj, {lo.x, y - rise, lo.y}, {hi.x, y + rise, hi.y});
}

float Hash01(int n) {
    auto h = static_cast<std::uint32_t>(n) * 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

// Whether the piece of a ring between two angles lies wholly outside the view.
bool ArcOutsideView(const glm::mat4& viewProj, const DrawnGround& ground, const GroundRing& ring,
                    float a0, float a1) {
    const glm::vec3 at = ring.transform().position();
    const float reach = ring.width * 0.7f + 1.0f;  // the band and the clods beyond it
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (float a : {a0, a1})
        for (float r : {ring.radius - reach, ring.radius + reach}) {
            const glm::vec2 p = glm::vec2(at.x, at.z) + r * glm::vec2(std::cos(a), std::sin(a));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    const glm::vec2 mid = (lo + hi) * 0.5f;
    const float y = ground.HeightAt(mid.x, mid.y, at.y);
    const float rise = 6.0f + glm::length(hi - lo);  // the ground's rise over the piece
    return BoxOutsideView(viewProj, {lo.x, y - rise, lo.y}, {hi.x, y + rise, hi.y});
}

// A broken band of dust at the ring's radius with clods of debris strewn over it; it turns.
void AddRing(std::vector<ColouredVertex>& v, std::vector<unsigned>& idx, const DrawnGround& ground,
             const GroundRing& ring, double seconds, const glm::mat4& viewProj, float density,
             int clods) {
    const glm::vec3 at = ring.transform().position();
    const glm::vec2 centre(at.x, at.z);
    const int segments = std::clamp(static_cast<int>(ring.radius * density), 24, 240);
    const float turn = glm::radians(ring.spin) * static_cast<float>(seconds);
    auto point = [&](float angle, float r) {
        return centre + r * glm::vec2(std::cos(angle), std::sin(angle));
    };
    for (int i = 0; i < segments; ++i) {
        const float gap = Hash01(i * 7 + 1);
        const float a0 = turn + 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                                    static_cast<float>(segments);
        const float a1 = a0 + 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
        if (ArcOutsideView(viewProj, ground, ring, a0, a1)) continue;
        if (gap >= 0.06f) {  // else a break in the band
            // Soft on both sides: clear at the inner and outer edges, dusty along the middle.
            const float inner = ring.radius - ring.width * (0.45f + 0.25f * Hash01(i * 7 + 2));
            const float outer = ring.radius + ring.width * (0.45f + 0.25f * Hash01(i * 7 + 3));
            glm::vec4 dusty = ring.colour, clear = ring.colour;
            dusty.w *= 0.75f + 0.25f * gap;
            clear.w = 0.0f;
            const auto first = static_cast<unsigned>(v.size());
            for (float a : {a0, a1})
                for (const auto& [r, c] : {std::pair{inner, clear}, std::pair{ring.radius, dusty},
                                           std::pair{outer, clear}}) {
                    const glm::vec2 p = point(a, r);
                    v.push_back({{p.x, ground.HeightAt(p.x, p.y, at.y) + kLift, p.y}, c});
                }
            for (unsigned k = 0; k < 2; ++k)
                idx.insert(idx.end(), {first + k, first + k + 1, first + k + 4, first + k,
                                       first + k + 4, first + k + 3});
        }
        // Clods of debris over the band and a little beyond it.
        for (int k = 0; k < clods; ++k) {
            const int h = i * 7 + 4 + k * 3;
            const float am = a0 + (a1 - a0) * Hash01(h);
            const float r = ring.radius + ring.width * 1.4f * (Hash01(h + 1) - 0.5f);
            const float s = 0.18f + 0.3f * Hash01(h + 2);
            const glm::vec2 c = point(am, r);
            GroundQuad clod;
            clod.corners = {c + glm::vec2(-s, 0), c + glm::vec2(0, -s), c + glm::vec2(s, 0),
                            c + glm::vec2(0, s)};
            clod.colour = ring.debris;
            AddQuad(v, idx, ground, clod, at.y);
        }
    }
}

}  // namespace

float DrawnGround::HeightAt(float x, float z, float fallback) const {
    if (!data) return fallback;
    return data->HeightAt(x, z, mesh ? mesh->DrawnStep(x, z) : 1);
}

GroundDecals::GroundDecals()
    : program_(ColouredMesh::kVertexShader, ColouredMesh::kFragmentShader) {}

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

void GroundDecals::End() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GroundDecals::DrawSceneryShadows(const SceneryBatch& batch, const TerrainData& ground,
                                      const glm::mat4& viewProj, const glm::vec3& eye,
                                      const WorldLook& look, float distance) {
    BuiltShadows& built = shadows_[&batch];
    if (built.version != batch.version || built.count != batch.shadows.size()) {
        built = {};
        built.version = batch.version;
        built.count = batch.shadows.size();
        std::map<std::pair<int, int>, std::vector<const GroundShadow*>> grid;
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
        const float darkness = 0.55f / (1.0f + rise * 0.25f);
        if (darkness > 0.04f)
            AddDisc(vertices_, indices_, ground, {at.x, at.z}, blob->radius * (1.0f + rise * 0.05f),
                    darkness, floor);
    }
    if (indices_.empty()) return;
    dynamic_.Fill(vertices_, indices_);
    Begin(viewProj, eye, look);
    dynamic_.Draw();
    End();
}

}  // namespace gf::render
