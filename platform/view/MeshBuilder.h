#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "view/MeshData.h"

namespace gf {

// Half-width of an extrusion across x, narrowing linearly from `bottom` at height `yBottom` to
// `top` at `yTop` (cabins lean in toward the roof).
struct Taper {
    float yBottom = 0.0f;
    float bottom = 0.5f;
    float yTop = 1.0f;
    float top = 0.5f;
    float At(float y) const;
    static Taper Constant(float halfWidth) { return {0.0f, halfWidth, 1.0f, halfWidth}; }
};

// Builds flat-shaded low-poly meshes from boxes, side profiles pushed across the width, and
// shapes turned about an axis. Every part goes through the current placement (`Place`).
class MeshBuilder {
  public:
    // Placement of the parts added after it (default: none).
    void Place(const glm::mat4& placement);
    // One flat face; its normal is turned to the side of `outward` (a direction in part space).
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward);
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward);
    void Box(glm::vec3 centre, glm::vec3 size);
    // A side profile: a simple polygon of (z, y) points, either winding, pushed across x
    // symmetrically about x = 0 with the given half-width.
    void Extrude(const std::vector<glm::vec2>& profile, const Taper& halfWidth);
    // Only the two side faces of a profile, `outset` beyond the half-width (windows, decals).
    void Sides(const std::vector<glm::vec2>& profile, const Taper& halfWidth, float outset);
    // A panel lying on the face over the profile edge from `from` to `to`, `inset` in from the
    // edge ends and the sides, `outset` out from the face (windscreens). The outside is on the
    // right of the edge: the profile runs counter-clockwise with z to the right and y up.
    void EdgePanel(glm::vec2 from, glm::vec2 to, const Taper& halfWidth, float inset, float outset);
    // A surface turned about the y axis through `rings` of (radius, y), with `slices` facets;
    // each ring is turned by `twist` radians more than the one before. Walking the rings with
    // the radius to the right and y up, the outside is on the right. Closes nothing. With a
    // `stride` above 1 only every stride-th facet is made: ribbons with gaps between them.
    void Lathe(const std::vector<glm::vec2>& rings, int slices, float twist = 0.0f, int stride = 1);
    // A closed disc of `radius` in the plane y = `y`, facing `up` (or down).
    void Disc(float radius, float y, int slices, bool up);
    // A sphere stretched to `size`, of `slices` around and `stacks` from pole to pole.
    void Ellipsoid(glm::vec3 centre, glm::vec3 size, int slices, int stacks);

    std::size_t vertexCount() const { return mesh_.vertices.size(); }
    std::shared_ptr<const MeshData> Build();

  private:
    glm::vec3 Point(glm::vec3 p) const;
    glm::mat4 placement_{1.0f};
    MeshData mesh_;
};

// A convex polygon moved in by `distance` along each edge's normal.
std::vector<glm::vec2> InsetConvex(const std::vector<glm::vec2>& polygon, float distance);
// Triangles of a simple polygon (ear clipping), as index triples.
std::vector<unsigned> TriangulatePolygon(const std::vector<glm::vec2>& polygon);

}  // namespace gf
