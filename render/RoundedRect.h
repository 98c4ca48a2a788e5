#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace gf::render {

struct PanelVertex {
    glm::vec2 position;
    float coverage;  // 1 inside; falls to 0 across a soft rim
};

struct PanelMesh {
    std::vector<PanelVertex> vertices;
    std::vector<unsigned> indices;  // three a triangle, clockwise on screen
};

// The rectangle [min, max] with corners rounded by `radius`, as a middle band, a band down
// each side and a small fan in each corner. A software renderer shades every 4x4 block a
// triangle edge crosses once per triangle; the usual fan from one point of the outline lays a
// dozen slivers across the whole panel, whose edges cost more than its fill. With a `feather`
// (pixels, at most the radius), the fill stops half of it inside the outline and a rim fades
// out to half of it outside: a smoothed edge.
PanelMesh RoundedPanel(glm::vec2 min, glm::vec2 max, float radius, float feather = 0.0f);

}  // namespace gf::render
