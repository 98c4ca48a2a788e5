/*
 * Uploads fixed meshes to the GPU and generates unit shapes to fill them: box, sphere, cylinder
 * and cone. Each generator returns its vertices and appends to the index list it is given; the
 * indices count from the first returned vertex, so the list should arrive empty. The shapes are
 * centred, fit within -0.5 to 0.5 on each axis and wind counter-clockwise seen from outside,
 * OpenGL's default for front faces.
 */
#include "render/GlMesh.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>
#include <numbers>

namespace gf::render {

// glBufferData copies both lists, so they may be freed once the constructor returns.
GlMesh::GlMesh(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices)
    : count_(static_cast<int>(indices.size())) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GlMesh::Draw() const {
    glBindVertexArray(vao_);
    // Uses the current shader program, which finds positions at location 0 and normals at location
    // 1.
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

namespace {

// Corners go counter-clockwise as seen from the side n points to. Faces share no vertices, which
// keeps the normals flat: a box has 24 vertices and 36 indices.
void Quad(std::vector<Vertex>& v, std::vector<unsigned>& idx, glm::vec3 n, glm::vec3 a, glm::vec3 b,
          glm::vec3 c, glm::vec3 d) {
    const auto base = static_cast<unsigned>(v.size());
    for (const glm::vec3& p : {a, b, c, d}) v.push_back({p, n});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
}  // namespace

std::vector<Vertex> BoxVertices(std::vector<unsigned>& idx) {
    std::vector<Vertex> v;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = s;
            glm::vec3 u(0.0f), w(0.0f);
            // The axes follow in a cycle: for axis 0 (x), u lies along y and w along z.
            u[(axis + 1) % 3] = h;
            w[(axis + 2) % 3] = h;
            const glm::vec3 c = n * h;
            // u x w points along +axis: the far side's faces go round the other way.
            if (s > 0)
                Quad(v, idx, n, c - u - w, c + u - w, c + u + w, c - u + w);
            else
                Quad(v, idx, n, c - u - w, c - u + w, c + u + w, c + u - w);
        }
    return v;
}

std::vector<Vertex> SphereVertices(std::vector<unsigned>& idx, int slices, int stacks) {
    std::vector<Vertex> v;
    for (int i = 0; i <= stacks; ++i) {
        const float phi =
            std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(stacks);
        // One column more than slices: the last lies on the first and closes the surface.
        for (int j = 0; j <= slices; ++j) {
            const float theta = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) /
                                static_cast<float>(slices);
            glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi),
                        std::sin(phi) * std::sin(theta));
            v.push_back({n * 0.5f, n});
        }
    }
    // The triangles that would meet at a pole in a point are left out.
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            // Rows are slices + 1 apart: with 8 slices, i = 1 and j = 2 give a = 11 and b = 20,
            // the vertex below it.
            const auto a = static_cast<unsigned>(i * (slices + 1) + j),
                       b = a + static_cast<unsigned>(slices + 1);
            // Each pole saves one triangle a slice: 8 slices and 4 stacks give 64 - 16 = 48.
            if (i > 0) idx.insert(idx.end(), {a, a + 1, b});
            if (i + 1 < stacks) idx.insert(idx.end(), {a + 1, b + 1, b});
        }
    return v;
}

namespace {
std::vector<Vertex> Round(std::vector<unsigned>& idx, int slices, float topRadius) {
    std::vector<Vertex> v;
    const float slope = 0.5f - topRadius;  // radial drop over a height of 1
    for (int j = 0; j <= slices; ++j) {
        const float t =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(slices);
        const glm::vec3 dir(std::cos(t), 0.0f, std::sin(t));
        // For a cone the slope is 0.5: its side runs (-0.5, 1) in radius and height, and the
        // normal (1, 0.5) is perpendicular to it, as -0.5 + 0.5 = 0. For a cylinder the normal is
        // level.
        const glm::vec3 n = glm::normalize(dir + glm::vec3(0, slope, 0));
        v.push_back({dir * 0.5f + glm::vec3(0, -0.5f, 0), n});
        v.push_back({dir * topRadius + glm::vec3(0, 0.5f, 0), n});
    }
    for (int j = 0; j < slices; ++j) {
        // Bottom vertices are even, top ones odd: a and a + 1 form one column, a + 2 and a + 3 the
        // next.
        const auto a = static_cast<unsigned>(2 * j);
        idx.insert(idx.end(), {a, a + 1, a + 2});
        if (topRadius > 0.0f) idx.insert(idx.end(), {a + 2, a + 1, a + 3});  // none at a tip
    }
    // Caps.
    for (float y : {-0.5f, 0.5f}) {
        const float r = y < 0 ? 0.5f : topRadius;
        if (r <= 0.0f) continue;
        // Caps repeat the rim's positions, since their normals point straight up or down.
        const auto centre = static_cast<unsigned>(v.size());
        v.push_back({{0, y, 0}, {0, y < 0 ? -1.0f : 1.0f, 0}});
        for (int j = 0; j <= slices; ++j) {
            const float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) /
                            static_cast<float>(slices);
            v.push_back({{std::cos(t) * r, y, std::sin(t) * r}, {0, y < 0 ? -1.0f : 1.0f, 0}});
        }
        for (int j = 0; j < slices; ++j) {
            const auto ring = centre + 1 + static_cast<unsigned>(j);
            // The caps face opposite ways, so their triangles go round in opposite orders.
            if (y < 0)
                idx.insert(idx.end(), {centre, ring, ring + 1});
            else
                idx.insert(idx.end(), {centre, ring + 1, ring});
        }
    }
    return v;
}
}  // namespace

std::vector<Vertex> CylinderVertices(std::vector<unsigned>& idx, int slices) {
    return Round(idx, slices, 0.5f);
}
std::vector<Vertex> ConeVertices(std::vector<unsigned>& idx, int slices) {
    return Round(idx, slices, 0.0f);
}

}  // namespace gf::render
