#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace gf::render {

// Triangles (three corners each, clockwise on screen) that fill the rectangle [min, max] with
// corners rounded by `radius`: a middle band, a band down each side and a small fan in each
// corner. A software renderer shades every 4x4 block a triangle edge crosses once per triangle;
// the usual fan from one point of the outline lays a dozen slivers across the whole panel,
// whose edges cost more than its fill.
std::vector<glm::vec2> RoundedRectTriangles(glm::vec2 min, glm::vec2 max, float radius);

}  // namespace gf::render
