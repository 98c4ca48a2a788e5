/*
 * Builds each unit shape at its default and its reduced facet counts and checks the triangles by
 * geometry alone. A table row wraps one builder in a lambda without captures, which converts to
 * the plain function pointer the row holds; one loop then walks the filled index list three at a
 * time. A new facet count is covered by adding a row.
 */
#include <gtest/gtest.h>

#include "render/GlMesh.h"

namespace gf::test {
namespace {

using Shape = std::vector<render::Vertex> (*)(std::vector<unsigned>&);

struct ShapeCase {
    const char* name;
    Shape build;
};

// Culling the back faces of these convex shapes needs every triangle to wind counter-clockwise
// about its outward normal, and a degenerate one would cost a software rasteriser for nothing.
TEST(UnitShapesTest, EveryTriangleFacesOutwardAndHasArea) {
    const ShapeCase cases[] = {
        {"box", [](auto& i) { return render::BoxVertices(i); }},
        {"sphere", [](auto& i) { return render::SphereVertices(i); }},
        {"coarse sphere", [](auto& i) { return render::SphereVertices(i, 5, 3); }},
        {"far sphere", [](auto& i) { return render::SphereVertices(i, 4, 2); }},
        {"cylinder", [](auto& i) { return render::CylinderVertices(i); }},
        {"coarse cylinder", [](auto& i) { return render::CylinderVertices(i, 4); }},
        {"far cylinder", [](auto& i) { return render::CylinderVertices(i, 3); }},
        {"cone", [](auto& i) { return render::ConeVertices(i); }},
        {"coarse cone", [](auto& i) { return render::ConeVertices(i, 4); }},
        {"far cone", [](auto& i) { return render::ConeVertices(i, 3); }},
    };
    for (const ShapeCase& c : cases) {
        std::vector<unsigned> idx;
        const auto v = c.build(idx);
        // An empty list would skip the loop below and pass unchecked.
        ASSERT_FALSE(idx.empty()) << c.name;
        ASSERT_EQ(idx.size() % 3, 0u) << c.name;
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            const glm::vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position,
                            d = v[idx[t + 2]].position;
            // The length of this cross product is twice the triangle's area, and a repeated corner
            // makes it zero.
            const glm::vec3 n = glm::cross(b - a, d - a);
            EXPECT_GT(glm::length(n), 1e-5f) << c.name << " triangle " << t / 3;
            // The centroid serves as the outward direction, which works because the origin lies
            // inside these shapes.
            EXPECT_GT(glm::dot(n, (a + b + d) / 3.0f), 0.0f) << c.name << " triangle " << t / 3;
        }
    }
}

}  // namespace
}  // namespace gf::test
