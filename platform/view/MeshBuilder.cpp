/*
 * Assembles triangle meshes from simple solids, with outlines given as 2D points and turned into
 * 3D faces. The shape methods only compute corners and a rough outward direction; all of their
 * faces end in Triangle, which applies the current placement, settles winding and normal, and
 * appends to the shared mesh. Placement therefore has to be set before the parts it should affect.
 * Build adds the bounds, hands the mesh over and leaves the builder empty for another one.
 */
#include "view/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gf {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. Callers
// use the sign to accept either winding.
float SignedArea(const std::vector<glm::vec2>& p) {
    float area = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Positive when `b` lies to the left of the line from `o` to `a`, zero when the three are in line.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Expects a counter-clockwise triangle. Points on an edge count as inside, so a vertex touching a
// candidate ear blocks it.
bool Inside(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// The right-hand normal of a direction in a plane: the outside of a counter-clockwise outline.
glm::vec2 RightOf(glm::vec2 d) {
    return glm::vec2(d.y, -d.x);
}

}  // namespace

float Taper::At(float y) const {
    // Avoids dividing by zero. Otherwise heights outside the range take the nearer end's width:
    // from 0.9 at y = 1 to 0.7 at y = 1.5, y = 1.25 gives 0.8 and y = 2 gives 0.7.
    if (yTop == yBottom) return bottom;
    const float t = std::clamp((y - yBottom) / (yTop - yBottom), 0.0f, 1.0f);
    return bottom + (top - bottom) * t;
}

// Works on a list of indices, so the result refers to the caller's own point order even when that
// list is reversed to run counter-clockwise. A polygon of n points, n at least 3, yields n - 2
// triangles; fewer points yield none.
std::vector<unsigned> TriangulatePolygon(const std::vector<glm::vec2>& polygon) {
    std::vector<unsigned> out;
    std::vector<unsigned> left(polygon.size());
    for (unsigned i = 0; i < left.size(); ++i) left[i] = i;
    if (SignedArea(polygon) < 0.0f) std::reverse(left.begin(), left.end());
    // Clip one ear at a time; a polygon that offers no ear (degenerate) is fanned out.
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
            const unsigned ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                           ic = left[(i + 1) % left.size()];
            const glm::vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
            // Reflex and straight corners cannot be ears.
            if (Cross(a, b, c) <= 1e-9f) continue;
            bool empty = true;
            for (unsigned other : left)
                if (other != ia && other != ib && other != ic && Inside(polygon[other], a, b, c))
                    empty = false;
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) break;
    }
    // Normally emits just the last triangle; after a break it fans whatever is left from its first
    // vertex.
    for (std::size_t i = 1; i + 1 < left.size(); ++i)
        out.insert(out.end(), {left[0], left[i], left[i + 1]});
    return out;
}

// Keeps the number and order of the points. Neighbouring points must differ, since each edge is
// normalized. For a square from (0, 0) to (4, 4) and a distance of 1, the corner (0, 0) moves to
// (1, 1).
std::vector<glm::vec2> InsetConvex(const std::vector<glm::vec2>& polygon, float distance) {
    const float sign = SignedArea(polygon) >= 0.0f ? 1.0f : -1.0f;
    const std::size_t n = polygon.size();
    std::vector<glm::vec2> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The two edges meeting at vertex i, each moved inward, then intersected.
        const glm::vec2 prev = polygon[(i + n - 1) % n], here = polygon[i],
                        next = polygon[(i + 1) % n];
        const glm::vec2 d0 = glm::normalize(here - prev), d1 = glm::normalize(next - here);
        const glm::vec2 n0 = -RightOf(d0) * sign, n1 = -RightOf(d1) * sign;
        const glm::vec2 p0 = here + n0 * distance, p1 = here + n1 * distance;
        const float denom = d0.x * d1.y - d0.y * d1.x;
        // The edges are parallel, so their lines have no single crossing; moving the vertex
        // straight along the normal is enough when they continue in line.
        if (std::abs(denom) < 1e-6f) {
            out.push_back(p0);
            continue;
        }
        const glm::vec2 w = p1 - p0;
        // Distance along the first moved edge to where it crosses the second; negative when the
        // crossing lies behind p0.
        const float t = (w.x * d1.y - w.y * d1.x) / denom;
        out.push_back(p0 + d0 * t);
    }
    return out;
}

// Replaces the previous placement instead of combining with it. Parts already added stay put,
// because their points were transformed when stored.
void MeshBuilder::Place(const glm::mat4& placement) {
    placement_ = placement;
}

glm::vec3 MeshBuilder::Point(glm::vec3 p) const {
    return glm::vec3(placement_ * glm::vec4(p, 1.0f));
}

// The corners may come in either order, since `outward` decides the winding; it needs no unit
// length, as only the sign of a dot product is used. Vertices are not shared between triangles, so
// each face keeps its own flat normal.
void MeshBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
    const glm::vec3 pa = Point(a), pb = Point(b), pc = Point(c);
    glm::vec3 n = glm::cross(pb - pa, pc - pa);
    const float length = glm::length(n);
    // A triangle with practically no area has no usable normal and is dropped. Shapes whose quads
    // collapse to a point at one end rely on this.
    if (length < 1e-12f) return;
    n /= length;
    // The inverse transpose keeps the hint on the correct side under uneven scaling and mirroring,
    // so the placement must be invertible.
    const glm::vec3 hint = glm::transpose(glm::inverse(glm::mat3(placement_))) * outward;
    // Every face winds counter-clockwise about its outward normal, so closed shapes can be
    // drawn with their back faces culled.
    const bool flip = glm::dot(n, hint) < 0.0f;
    if (flip) n = -n;
    const auto base = static_cast<unsigned>(mesh_.vertices.size());
    for (const glm::vec3& p : {pa, flip ? pc : pb, flip ? pb : pc})
        mesh_.vertices.push_back({p, n});
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

// Split along the diagonal from `a` to `c`, so the corners must go round the outline in order.
void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward) {
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
}

void MeshBuilder::Box(glm::vec3 centre, glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.0f, 1.0f}) {
            // `n` points out of the face, while `u` and `w` reach from its centre to its edges
            // along the other two axes.
            glm::vec3 n(0.0f), u(0.0f), w(0.0f);
            n[axis] = s;
            u[(axis + 1) % 3] = h[(axis + 1) % 3];
            w[(axis + 2) % 3] = h[(axis + 2) % 3];
            const glm::vec3 c = centre + n * h[axis];
            Quad(c - u - w, c + u - w, c + u + w, c - u + w, n);
        }
}

// A profile point (z, y) becomes (x, y, z) with x at plus and minus the half-width for that
// height. Each edge makes one quad across the width, then the two ends are closed.
void MeshBuilder::Extrude(const std::vector<glm::vec2>& profile, const Taper& halfWidth) {
    const float sign = SignedArea(profile) >= 0.0f ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const glm::vec2 p = profile[i], q = profile[(i + 1) % profile.size()];
        if (p == q) continue;
        // For a clockwise profile the right-hand normal points inward, so the sign turns it round.
        const glm::vec2 out = RightOf(q - p) * sign;
        const float hp = halfWidth.At(p.y), hq = halfWidth.At(q.y);
        Quad({-hp, p.y, p.x}, {hp, p.y, p.x}, {hq, q.y, q.x}, {-hq, q.y, q.x},
             {0.0f, out.y, out.x});
    }
    Sides(profile, halfWidth, 0.0f);
}

void MeshBuilder::Sides(const std::vector<glm::vec2>& profile, const Taper& halfWidth,
                        float outset) {
    const std::vector<unsigned> triangles = TriangulatePolygon(profile);
    for (float side : {-1.0f, 1.0f})
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            glm::vec3 corner[3];
            for (int k = 0; k < 3; ++k) {
                const glm::vec2 p = profile[triangles[t + static_cast<std::size_t>(k)]];
                // The outset is along x only, even where the taper makes the side lean.
                corner[k] = {side * (halfWidth.At(p.y) + outset), p.y, p.x};
            }
            Triangle(corner[0], corner[1], corner[2], {side, 0.0f, 0.0f});
        }
}

void MeshBuilder::EdgePanel(glm::vec2 from, glm::vec2 to, const Taper& halfWidth, float inset,
                            float outset) {
    // `from` and `to` must differ. No winding is worked out here, so reversing them puts the panel
    // on the other side of the face.
    const glm::vec2 along = glm::normalize(to - from);
    const glm::vec2 out = RightOf(along);
    const glm::vec2 p = from + along * inset + out * outset, q = to - along * inset + out * outset;
    const float hp = halfWidth.At(p.y) - inset, hq = halfWidth.At(q.y) - inset;
    Quad({-hp, p.y, p.x}, {hp, p.y, p.x}, {hq, q.y, q.x}, {-hq, q.y, q.x}, {0.0f, out.y, out.x});
}

// A ring of radius 0 closes a tip: one triangle of each quad collapses there and is dropped.
void MeshBuilder::Lathe(const std::vector<glm::vec2>& rings, int slices, float twist, int stride) {
    stride = std::max(1, stride);
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        const glm::vec2 a = rings[i], b = rings[i + 1];
        if (a == b) continue;
        const glm::vec2 out = RightOf(b - a);
        const float turnA = twist * static_cast<float>(i), turnB = turnA + twist;
        // Facet width depends on `slices` alone: 12 slices with a stride of 3 make four ribbons of
        // 30 degrees each.
        for (int j = 0; j < slices; j += stride) {
            const float t0 = kTau * static_cast<float>(j) / static_cast<float>(slices),
                        t1 = kTau * static_cast<float>(j + 1) / static_cast<float>(slices);
            auto at = [](glm::vec2 ring, float angle) {
                return glm::vec3(ring.x * std::cos(angle), ring.y, ring.x * std::sin(angle));
            };
            // Angle at the middle of the facet, averaged over both rings' turns so that the
            // outward hint follows the twist.
            const float mid = 0.5f * (t0 + t1) + 0.5f * (turnA + turnB);
            Quad(at(a, t0 + turnA), at(a, t1 + turnA), at(b, t1 + turnB), at(b, t0 + turnB),
                 {out.x * std::cos(mid), out.y, out.x * std::sin(mid)});
        }
    }
}

void MeshBuilder::Disc(float radius, float y, int slices, bool up) {
    const glm::vec3 centre(0.0f, y, 0.0f), normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
    for (int j = 0; j < slices; ++j) {
        const float t0 = kTau * static_cast<float>(j) / static_cast<float>(slices),
                    t1 = kTau * static_cast<float>(j + 1) / static_cast<float>(slices);
        Triangle(centre, {radius * std::cos(t0), y, radius * std::sin(t0)},
                 {radius * std::cos(t1), y, radius * std::sin(t1)}, normal);
    }
}

// Corners are computed on a unit sphere, with i running from the top pole to the bottom one, then
// scaled by half of `size`.
void MeshBuilder::Ellipsoid(glm::vec3 centre, glm::vec3 size, int slices, int stacks) {
    auto at = [&](int i, int j) {
        const float phi = kTau * 0.5f * static_cast<float>(i) / static_cast<float>(stacks),
                    theta = kTau * static_cast<float>(j) / static_cast<float>(slices);
        return glm::vec3(std::sin(phi) * std::cos(theta), std::cos(phi),
                         std::sin(phi) * std::sin(theta));
    };
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            const glm::vec3 a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            // Outward on the unit sphere stays outward once stretched along the axes.
            const glm::vec3 out = (a + b + c + d) / size;
            const glm::vec3 h = size * 0.5f;
            Quad(centre + a * h, centre + b * h, centre + c * h, centre + d * h, out);
        }
}

// An empty builder still returns a mesh, with its bounds left at their defaults.
std::shared_ptr<const MeshData> MeshBuilder::Build() {
    if (!mesh_.vertices.empty()) {
        // Starting from a real vertex keeps the origin out of the bounds when the mesh lies away
        // from it.
        mesh_.boundsMin = mesh_.boundsMax = mesh_.vertices.front().position;
        for (const MeshVertex& v : mesh_.vertices) {
            mesh_.boundsMin = glm::min(mesh_.boundsMin, v.position);
            mesh_.boundsMax = glm::max(mesh_.boundsMax, v.position);
        }
    }
    auto built = std::make_shared<const MeshData>(std::move(mesh_));
    // Starts afresh after the move, so the next mesh inherits neither old bounds nor the last
    // placement.
    mesh_ = MeshData{};
    placement_ = glm::mat4(1.0f);
    return built;
}

}  // namespace gf
