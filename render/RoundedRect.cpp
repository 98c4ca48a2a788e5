#include "render/RoundedRect.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gf::render {

namespace {

constexpr float kQuarter = 1.5707963f;

unsigned Add(PanelMesh& mesh, glm::vec2 p, float coverage) {
    mesh.vertices.push_back({p, coverage});
    return static_cast<unsigned>(mesh.vertices.size() - 1);
}

void AddRect(PanelMesh& mesh, glm::vec2 a, glm::vec2 b) {
    if (b.x - a.x <= 0.0f || b.y - a.y <= 0.0f) return;  // a band the corners left no room for
    const unsigned first = Add(mesh, a, 1.0f);
    Add(mesh, {b.x, a.y}, 1.0f);
    Add(mesh, b, 1.0f);
    Add(mesh, {a.x, b.y}, 1.0f);
    mesh.indices.insert(mesh.indices.end(),
                        {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Point `i` of `segments` along corner `corner`'s quarter circle of radius `r` about `centre`.
// Screen y points down: the corners run from the left (pi) through the top (3 pi / 2) and round.
glm::vec2 ArcPoint(glm::vec2 centre, float r, int corner, int i, int segments) {
    const float a = kQuarter * (static_cast<float>(2 + corner) +
                                static_cast<float>(i) / static_cast<float>(segments));
    return centre + r * glm::vec2(std::cos(a), std::sin(a));
}

// Adds the triangle unless it is empty (a rim beside a corner rounded to a point).
void AddTriangle(PanelMesh& mesh, unsigned a, unsigned b, unsigned c) {
    const glm::vec2 e = mesh.vertices[b].position - mesh.vertices[a].position,
                    f = mesh.vertices[c].position - mesh.vertices[a].position;
    if (e.x * f.y - e.y * f.x > 1e-6f) mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

}  // namespace

PanelMesh RoundedPanel(glm::vec2 min, glm::vec2 max, float radius, float feather) {
    PanelMesh mesh;
    const float r = std::clamp(radius, 0.0f, std::min(max.x - min.x, max.y - min.y) * 0.5f);
    const float half = std::clamp(feather, 0.0f, r) * 0.5f, inner = r - half;
    // About one segment per 2.5 pixels of radius keeps the arc within half a pixel.
    const int segments = std::clamp(static_cast<int>(std::ceil(r * 0.4f)), 2, 8);
    const std::array<glm::vec2, 4> centres = {glm::vec2{min.x + r, min.y + r},
                                              {max.x - r, min.y + r},
                                              {max.x - r, max.y - r},
                                              {min.x + r, max.y - r}};
    const glm::vec2 lo = min + half, hi = max - half;
    AddRect(mesh, {lo.x + inner, lo.y}, {hi.x - inner, hi.y});
    if (r <= 0.0f) return mesh;
    AddRect(mesh, {lo.x, lo.y + inner}, {lo.x + inner, hi.y - inner});
    AddRect(mesh, {hi.x - inner, lo.y + inner}, {hi.x, hi.y - inner});
    // Each corner: its centre, then its arc inside and, with a rim, outside.
    std::vector<unsigned> inside, outside;
    for (int corner = 0; corner < 4; ++corner) {
        const unsigned centre = Add(mesh, centres[corner], 1.0f);
        for (int i = 0; i <= segments; ++i) {
            inside.push_back(
                Add(mesh, ArcPoint(centres[corner], inner, corner, i, segments), 1.0f));
            if (i > 0) AddTriangle(mesh, centre, inside[inside.size() - 2], inside.back());
            if (half > 0.0f)
                outside.push_back(
                    Add(mesh, ArcPoint(centres[corner], r + half, corner, i, segments), 0.0f));
        }
    }
    // The rim: a quad across the outline at each arc step and along each straight side.
    for (std::size_t k = 0; k < outside.size(); ++k) {
        const std::size_t next = (k + 1) % outside.size();
        AddTriangle(mesh, inside[k], outside[k], outside[next]);
        AddTriangle(mesh, inside[k], outside[next], inside[next]);
    }
    return mesh;
}

}  // namespace gf::render
