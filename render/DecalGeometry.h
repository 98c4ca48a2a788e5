#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "render/ColouredMesh.h"

namespace gf {
class GroundRing;
struct GroundQuad;
class TerrainData;
}  // namespace gf

namespace gf::render {

class TerrainMesh;

// The shapes of the marks laid on the ground (soft discs, quads, dust rings), as triangles with
// a colour per vertex, a little above the ground as it was drawn this frame.

// The ground the marks are laid on, as it was drawn this frame.
struct DrawnGround {
    const TerrainData* data = nullptr;  // none: marks lie at their objects' own heights
    const TerrainMesh* mesh = nullptr;  // its levels this frame; none: the exact heights
    float HeightAt(float x, float z, float fallback) const;
};

// A disc darkest in the middle, fading out at its rim.
void AddDisc(std::vector<ColouredVertex>& v, std::vector<unsigned>& idx, const DrawnGround& ground,
             glm::vec2 centre, float radius, float darkness, float fallbackY);
void AddQuad(std::vector<ColouredVertex>& v, std::vector<unsigned>& idx, const DrawnGround& ground,
             const GroundQuad& q, float fallbackY);
// Whether a mark on the ground lies within `distance` of the eye and in view.
bool QuadInView(const glm::mat4& viewProj, const DrawnGround& ground, const glm::vec3& eye,
                const GroundQuad& q, float distance);
// A band of dust at the ring's radius, its width and density wavering along it (continuously:
// a piece whose edges step from the next one's reads as a break), with `clods` clods of debris
// strewn over each piece; it turns with time. Only the pieces in view are added, `density`
// pieces per unit of radius (24 to 240 in all), each two quads across the band between its
// ends' inner edge, middle and outer edge; a piece after one in view shares that one's far end.
void AddRing(std::vector<ColouredVertex>& v, std::vector<unsigned>& idx, const DrawnGround& ground,
             const GroundRing& ring, double seconds, const glm::mat4& viewProj, float density,
             int clods);

}  // namespace gf::render
