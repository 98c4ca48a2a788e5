#pragma once

#include <glm/glm.hpp>

namespace gf::render {

// True when the box [lo, hi] lies wholly beyond one plane of the view volume of `viewProj`, so
// nothing of it can be drawn. The box is axis-aligned in the space `viewProj` maps from: pass
// viewProj * model for an object's own box. Conservative: a box that misses only diagonally
// reads as inside.
bool BoxOutsideView(const glm::mat4& viewProj, const glm::vec3& lo, const glm::vec3& hi);

}  // namespace gf::render
