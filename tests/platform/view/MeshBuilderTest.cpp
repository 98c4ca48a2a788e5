/*
 * Builds simple shapes with known dimensions and checks the finished mesh: vertex counts, bounds,
 * face areas and the direction of normals. Shapes are added to a MeshBuilder first, and Build then
 * returns the mesh that is measured. Normals are tested by their dot product with a direction
 * pointing outward, so a flipped face shows up as a negative value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "view/MeshBuilder.h"

namespace gf::test {
namespace {

// Sum of triangle areas of a mesh whose faces have normals along `axis` with sign `side`.
float AreaFacing(const MeshData& mesh, glm::vec3 axis) {
    float area = 0.0f;
    // Testing i + 2 also copes with an empty index list and with a trailing incomplete triangle.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        // Only the first corner's normal is looked at, which suits flat faces; 0.99 admits about 8
        // degrees of tilt.
        if (glm::dot(a.normal, axis) < 0.99f) continue;
        const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position,
                        c = mesh.vertices[mesh.indices[i + 2]].position;
        area += 0.5f * glm::length(glm::cross(b - a.position, c - a.position));
    }
    return area;
}

TEST(MeshBuilderTest, BoxFacesPointAwayFromItsCentre) {
    MeshBuilder b;
    b.Box({1, 2, 3}, {2, 4, 6});
    const auto mesh = b.Build();
    // Six faces of two triangles with three vertices each: corners are not shared, so each face
    // can keep its own normal.
    ASSERT_EQ(mesh->vertices.size(), 36u);
    for (const MeshVertex& v : mesh->vertices)
        EXPECT_GT(glm::dot(v.normal, v.position - glm::vec3(1, 2, 3)), 0.0f);
    EXPECT_EQ(mesh->boundsMin, glm::vec3(0, 0, 0));
    EXPECT_EQ(mesh->boundsMax, glm::vec3(2, 4, 6));
}

TEST(MeshBuilderTest, ExtrudedProfilesKeepTheirOutlineEitherWinding) {
    // An L: a concave outline, whose caps need more than a fan.
    std::vector<glm::vec2> ell{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}};
    // The same outline is given in both directions, and the faces must point outward either way.
    for (bool reversed : {false, true}) {
        std::vector<glm::vec2> outline = ell;
        if (reversed) std::reverse(outline.begin(), outline.end());
        MeshBuilder b;
        b.Extrude(outline, Taper::Constant(0.5f));
        const auto mesh = b.Build();
        // The L is a 3 by 1 foot plus a 1 by 1 upright, so each cap has area 4.
        EXPECT_NEAR(AreaFacing(*mesh, {1, 0, 0}), 4.0f, 1e-4f) << reversed;
        EXPECT_NEAR(AreaFacing(*mesh, {-1, 0, 0}), 4.0f, 1e-4f) << reversed;
        // The notch's floor (z 1..3 at y 1) and the base face up and down respectively.
        EXPECT_NEAR(AreaFacing(*mesh, {0, 1, 0}), 3.0f, 1e-4f) << reversed;
        // Half width 0.5 makes the body 1 wide. Facing up are the notch floor of 2 and the top of
        // 1; facing down is the base of 3.
        EXPECT_NEAR(AreaFacing(*mesh, {0, -1, 0}), 3.0f, 1e-4f) << reversed;
        EXPECT_EQ(mesh->boundsMin, glm::vec3(-0.5f, 0, 0));
        EXPECT_EQ(mesh->boundsMax, glm::vec3(0.5f, 2, 3));
    }
}

TEST(MeshBuilderTest, TaperNarrowsTowardTheTop) {
    const Taper t{1.0f, 0.9f, 2.0f, 0.5f};
    EXPECT_FLOAT_EQ(t.At(0.0f), 0.9f);
    // Half way between heights 1 and 2 gives the mean of 0.9 and 0.5; outside that span the end
    // values hold.
    EXPECT_FLOAT_EQ(t.At(1.5f), 0.7f);
    EXPECT_FLOAT_EQ(t.At(3.0f), 0.5f);
}

TEST(MeshBuilderTest, InsetMovesEveryEdgeIn) {
    const auto inset = InsetConvex({{0, 0}, {4, 0}, {4, 2}, {0, 2}}, 0.5f);
    const std::vector<glm::vec2> expected{{0.5f, 0.5f}, {3.5f, 0.5f}, {3.5f, 1.5f}, {0.5f, 1.5f}};
    ASSERT_EQ(inset.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(inset[i].x, expected[i].x, 1e-5f);
        EXPECT_NEAR(inset[i].y, expected[i].y, 1e-5f);
    }
}

TEST(MeshBuilderTest, LatheFacesOutAndStrideLeavesGaps) {
    MeshBuilder whole, ribbons;
    const std::vector<glm::vec2> wall{{1, 0}, {1, 1}, {2, 2}};
    whole.Lathe(wall, 12);
    ribbons.Lathe(wall, 12, 0.3f, 2);
    const auto a = whole.Build(), b = ribbons.Build();
    // Two wall bands, 12 segments and 6 vertices per quad make 144; a stride of 2 keeps every
    // second segment.
    EXPECT_EQ(a->vertices.size(), 2u * 12u * 6u);
    EXPECT_EQ(b->vertices.size(), a->vertices.size() / 2);
    for (const MeshVertex& v : a->vertices)
        EXPECT_GT(glm::dot(v.normal, glm::vec3(v.position.x, 0, v.position.z)), 0.0f);
}

TEST(MeshBuilderTest, EllipsoidsFillTheirSizeAndFaceOut) {
    MeshBuilder b;
    b.Ellipsoid({0, 5, 0}, {8, 2, 4}, 12, 6);
    const auto mesh = b.Build();
    // The size is the full extent, so a height of 2 about y 5 runs from 4 to 6.
    EXPECT_NEAR(mesh->boundsMin.y, 4.0f, 1e-5f);
    EXPECT_NEAR(mesh->boundsMax.y, 6.0f, 1e-5f);
    EXPECT_NEAR(mesh->boundsMax.x, 4.0f, 1e-5f);
    EXPECT_NEAR(mesh->boundsMin.z, -2.0f, 0.05f);
    for (const MeshVertex& v : mesh->vertices)
        EXPECT_GT(glm::dot(v.normal, v.position - glm::vec3(0, 5, 0)), 0.0f);
}

TEST(MeshBuilderTest, PlacementMovesPartsAndTurnsTheirNormals) {
    MeshBuilder b;
    // Set before the disc is added. The matrix is given column by column, so y goes to -x and the
    // disc at height 2 ends up at x = -2.
    b.Place(glm::mat4(glm::mat3(0, 1, 0, -1, 0, 0, 0, 0, 1)));  // a quarter turn: x to y
    b.Disc(1.0f, 2.0f, 8, true);
    const auto mesh = b.Build();
    for (const MeshVertex& v : mesh->vertices) {
        EXPECT_NEAR(v.position.x, -2.0f, 1e-5f);
        EXPECT_NEAR(v.normal.x, -1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace gf::test
