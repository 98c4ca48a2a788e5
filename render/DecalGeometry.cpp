/*
 * Builds the triangles of soft discs, quads and dust rings that lie on the terrain. The Add
 * functions append to the caller's vertex and index lists, so many marks can share one mesh; their
 * indices count from the list's size at entry. Heights come from DrawnGround, raised by kLift.
 * AddRing and QuadInView use PatchOutsideView to leave out what the view misses, while AddDisc and
 * AddQuad add without testing.
 */
#include "render/DecalGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/GameObject.h"
#include "physics/Terrain.h"
#include "render/FrustumCull.h"
#include "render/TerrainMesh.h"
#include "view/GroundMarks.h"
#include "view/GroundRing.h"

namespace gf::render {

namespace {

constexpr float kLift = 0.08f;  // above the ground, against flicker
constexpr int kDiscSegments = 10;

// Scrambles n and scales the low 16 bits to 0..1, both ends included. The same n gives the same
// value in every frame, so a ring's uneven edges and clods keep their shape instead of flickering.
float Hash01(int n) {
    auto h = static_cast<std::uint32_t>(n) * 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

// Whether a patch of ground over [lo, hi] lies wholly outside the view: from its height in the
// middle, `slack` plus the patch's diagonal (what the ground may rise or fall over it) either way.
bool PatchOutsideView(const glm::mat4& viewProj, const DrawnGround& ground, glm::vec2 lo,
                      glm::vec2 hi, float slack, float fallbackY) {
    const glm::vec2 mid = (lo + hi) * 0.5f;
    const float y = ground.HeightAt(mid.x, mid.y, fallbackY);
    // A 3 by 4 patch with slack 1 gets 1 + 5 = 6 either way.
    const float rise = slack + glm::length(hi - lo);
    return BoxOutsideView(viewProj, {lo.x, y - rise, lo.y}, {hi.x, y + rise, hi.y});
}

// Whether the piece of a ring between two angles lies wholly outside the view.
bool ArcOutsideView(const glm::mat4& viewProj, const DrawnGround& ground, const GroundRing& ring,
                    float a0, float a1) {
    const glm::vec3 at = ring.transform().position();
    // The band's edge lies at most 0.45 + 0.25 = 0.7 widths out, and so do the clods' centres; the
    // extra 1 covers a clod's half-size, up to 0.48.
    const float reach = ring.width * 0.7f + 1.0f;  // the band and the clods beyond it
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (float a : {a0, a1})
        for (float r : {ring.radius - reach, ring.radius + reach}) {
            const glm::vec2 p = glm::vec2(at.x, at.z) + r * glm::vec2(std::cos(a), std::sin(a));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    return PatchOutsideView(viewProj, ground, lo, hi, 6.0f, at.y);
}

}  // namespace

float DrawnGround::HeightAt(float x, float z, float fallback) const {
    if (!data) return fallback;
    // A mark at the exact height could sink under, or float over, ground drawn in coarser steps.
    return data->HeightAt(x, z, mesh ? mesh->DrawnStep(x, z) : 1);
}

void AddDisc(std::vector<ColouredVertex>& v, std::vector<unsigned>& idx, const DrawnGround& ground,
             glm::vec2 centre, float radius, float darkness, float fallbackY) {
    const auto first = static_cast<unsigned>(v.size());
    // The same colour at centre and rim, so only the opacity changes across the disc.
    const glm::vec4 dark(0.05f, 0.06f, 0.1f, darkness), clear(0.05f, 0.06f, 0.1f, 0.0f);
    v.push_back(
        {{centre.x, ground.HeightAt(centre.x, centre.y, fallbackY) + kLift, centre.y}, dark});
    for (int i = 0; i < kDiscSegments; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kDiscSegments;
        const glm::vec2 p = centre + radius * glm::vec2(std::cos(a), std::sin(a));
        v.push_back({{p.x, ground.HeightAt(p.x, p.y, fallbackY) + kLift, p.y}, clear});
    }
    // The remainder closes the fan: for i = 9 the next rim vertex is number 0 again.
    for (int i = 0; i < kDiscSegments; ++i)
        idx.insert(idx.end(), {first, first + 1 + static_cast<unsigned>(i),
                               first + 1 + static_cast<unsigned>((i + 1) % kDiscSegments)});
}

void AddQuad(std::vector<ColouredVertex>& v, std::vector<unsigned>& idx, const DrawnGround& ground,
             const GroundQuad& q, float fallbackY) {
    const auto first = static_cast<unsigned>(v.size());
    for (const glm::vec2& c : q.corners)
        v.push_back({{c.x, ground.HeightAt(c.x, c.y, fallbackY) + kLift, c.y}, q.colour});
    // Split along the diagonal from corner 0 to corner 2, so the corners must go round the edge in
    // order.
    idx.insert(idx.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

bool QuadInView(const glm::mat4& viewProj, const DrawnGround& ground, const glm::vec3& eye,
                const GroundQuad& q, float distance) {
    glm::vec2 lo = q.corners[0], hi = q.corners[0];
    for (const glm::vec2& c : q.corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    // Level distance to the middle of the quad's bounds; the eye's height does not count.
    const glm::vec2 off = (lo + hi) * 0.5f - glm::vec2(eye.x, eye.z);
    if (glm::dot(off, off) > distance * distance) return false;
    return !PatchOutsideView(viewProj, ground, lo, hi, 1.0f, 0.0f);
}

void AddRing(std::vector<ColouredVertex>& v, std::vector<unsigned>& idx, const DrawnGround& ground,
             const GroundRing& ring, double seconds, const glm::mat4& viewProj, float density,
             int clods) {
    const glm::vec3 at = ring.transform().position();
    const glm::vec2 centre(at.x, at.z);
    // Radius 15 at density 4 gives 60 pieces; radius 2 would give 8 and is raised to 24.
    const int segments = std::clamp(static_cast<int>(ring.radius * density), 24, 240);
    const float turn = glm::radians(ring.spin) * static_cast<float>(seconds);
    auto point = [&](float angle, float r) {
        return centre + r * glm::vec2(std::cos(angle), std::sin(angle));
    };
    // Clear at the inner and outer edges, dusty along the middle, at the start of piece `j`:
    // returns the first of its three vertices.
    auto across = [&](int j, float angle) {
        // The end of the last piece takes the seeds of piece 0, so the ring closes without a step:
        // with 24 pieces, j = 24 gives k = 0.
        const int k = j % segments;
        glm::vec4 dusty = ring.colour, clear = ring.colour;
        dusty.w *= 0.75f + 0.25f * Hash01(k * 7 + 1);
        clear.w = 0.0f;
        const std::array<std::pair<float, glm::vec4>, 3> band = {
            std::pair{ring.radius - ring.width * (0.45f + 0.25f * Hash01(k * 7 + 2)), clear},
            std::pair{ring.radius, dusty},
            std::pair{ring.radius + ring.width * (0.45f + 0.25f * Hash01(k * 7 + 3)), clear}};
        const auto first = static_cast<unsigned>(v.size());
        for (const auto& [r, c] : band) {
            const glm::vec2 p = point(angle, r);
            v.push_back({{p.x, ground.HeightAt(p.x, p.y, at.y) + kLift, p.y}, c});
        }
        return first;
    };
    // A piece after one in view starts on that one's far end: its vertices are shared.
    bool joined = false;  // the previous piece was added
    unsigned previousFar = 0;
    for (int i = 0; i < segments; ++i) {
        const float a0 = turn + 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                                    static_cast<float>(segments);
        const float a1 = a0 + 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
        if (ArcOutsideView(viewProj, ground, ring, a0, a1)) {
            // The next piece in view has no neighbour's end to share and makes its own.
            joined = false;
            continue;
        }
        // Kept as an index rather than found from the list's tail, since clods may have been
        // appended after those vertices.
        const unsigned nearEnd = joined ? previousFar : across(i, a0);
        const unsigned farEnd = across(i + 1, a1);
        joined = true;
        previousFar = farEnd;
        // k = 0 joins the inner edge to the middle, k = 1 the middle to the outer edge.
        for (unsigned k = 0; k < 2; ++k)
            idx.insert(idx.end(), {nearEnd + k, nearEnd + k + 1, farEnd + k + 1, nearEnd + k,
                                   farEnd + k + 1, farEnd + k});
        // Clods of debris over the band and a little beyond it.
        for (int k = 0; k < clods; ++k) {
            // Seeds hang on the piece's number, not its angle, so clods turn with the ring. The
            // first clod uses offsets 4 to 6, apart from the band's 1 to 3.
            const int h = i * 7 + 4 + k * 3;
            const float am = a0 + (a1 - a0) * Hash01(h);
            const float r = ring.radius + ring.width * 1.4f * (Hash01(h + 1) - 0.5f);
            const float s = 0.18f + 0.3f * Hash01(h + 2);
            const glm::vec2 c = point(am, r);
            GroundQuad clod;
            // A diamond, its corners in the order round the edge that AddQuad needs.
            clod.corners = {c + glm::vec2(-s, 0), c + glm::vec2(0, -s), c + glm::vec2(s, 0),
                            c + glm::vec2(0, s)};
            clod.colour = ring.debris;
            AddQuad(v, idx, ground, clod, at.y);
        }
    }
}

}  // namespace gf::render
