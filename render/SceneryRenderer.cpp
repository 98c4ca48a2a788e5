#include "render/SceneryRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <tuple>

#include "render/FrustumCull.h"
#include "render/GlMesh.h"
#include "view/SceneryBatch.h"

namespace gf::render {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColour;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
uniform mat4 uViewProj;
uniform vec3 uLight;
uniform vec3 uSun;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFog;
uniform float uFogDensity;
#ifdef FACETED
flat out vec3 vColour;
#else
out vec3 vColour;
#endif
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vec3 light = uAmbient * (0.5 + 0.5 * n.y) + uSun * 0.75 * max(dot(n, -uLight), 0.0);
    float d = length(world.xyz - uEye) * uFogDensity;
    vColour = mix(iColour.rgb * light, uFog, clamp(1.0 - exp(-d * d), 0.0, 1.0));
    gl_Position = uViewProj * world;
})";

const char* kFragment = R"(#version 330 core
#ifdef FACETED
flat in vec3 vColour;
#else
in vec3 vColour;
#endif
out vec4 fragColor;
void main() { fragColor = vec4(vColour, 1.0); })";

struct Instance {
    glm::mat4 model;
    glm::vec4 colour;
    glm::mat3 normal;
};

int ShapeIndex(Primitive p) {
    switch (p) {
        case Primitive::Sphere:
            return 1;
        case Primitive::Cylinder:
            return 2;
        case Primitive::Cone:
            return 3;
        default:
            return 0;
    }
}

// Detail 0 fine, 1 coarse, 2 far: facets around (and, for spheres, stacks) at each.
std::vector<Vertex> ShapeVertices(int shape, int detail, std::vector<unsigned>& idx) {
    static constexpr int kSphereSlices[] = {7, 5, 4}, kSphereStacks[] = {4, 3, 2},
                         kCylinderSlices[] = {7, 4, 3}, kConeSlices[] = {8, 5, 3};
    switch (shape) {
        case 1:
            return SphereVertices(idx, kSphereSlices[detail], kSphereStacks[detail]);
        case 2:
            return CylinderVertices(idx, kCylinderSlices[detail]);
        case 3:
            return ConeVertices(idx, kConeSlices[detail]);
        default:
            return BoxVertices(idx);
    }
}

// Ground detail, posts, rails and wires: too small or thin to be seen far away.
bool IsSmall(const SceneryPiece& piece) {
    const glm::mat4& model = piece.model;
    std::array<float, 3> sides{glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                               glm::length(glm::vec3(model[2]))};
    std::sort(sides.begin(), sides.end());
    return piece.detail || sides[1] < SceneryRenderer::kThinPiece;
}

}  // namespace

SceneryRenderer::SceneryRenderer() : program_(kVertex, kFragment) {
    for (int s = 0; s < kDetails * kShapes; ++s) {
        std::vector<unsigned> idx;
        const int detail = s / kShapes;
        const std::vector<Vertex> v = ShapeVertices(s % kShapes, detail, idx);
        Shape& shape =
            shapes_[static_cast<std::size_t>(detail)][static_cast<std::size_t>(s % kShapes)];
        glGenVertexArrays(1, &shape.vao);
        glBindVertexArray(shape.vao);
        glGenBuffers(1, &shape.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, shape.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &shape.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(idx.size() * sizeof(unsigned)), idx.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(sizeof(glm::vec3)));
        for (unsigned a = 2; a <= 9; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        shape.indexCount = static_cast<int>(idx.size());
    }
    glBindVertexArray(0);
}

SceneryRenderer::~SceneryRenderer() {
    for (auto& [batch, built] : built_) Release(built);
    for (ShapeSet& set : shapes_)
        for (Shape& s : set) {
            glDeleteBuffers(1, &s.ibo);
            glDeleteBuffers(1, &s.vbo);
            glDeleteVertexArrays(1, &s.vao);
        }
}

void SceneryRenderer::Release(Built& built) {
    for (Cell& c : built.cells) glDeleteBuffers(1, &c.instances);
    built.cells.clear();
}

const SceneryRenderer::Built& SceneryRenderer::Prepare(const SceneryBatch& batch) {
    Built& built = built_[&batch];
    if (built.version == batch.version && built.pieces == batch.pieces.size()) return built;
    Release(built);
    built.version = batch.version;
    built.pieces = batch.pieces.size();
    // Cells keyed by their grid coordinates, small pieces apart in a finer grid (they are drawn
    // only near the eye, and a large cell would draw them far beyond); each cell holds its
    // pieces per shape.
    using Key = std::tuple<bool, int, int>;
    std::map<Key, std::array<std::vector<Instance>, kSlots>> grid;
    std::map<Key, Cell> bounds;
    for (const SceneryPiece& p : batch.pieces) {
        const glm::vec3 at(p.model[3]);
        const bool small = IsSmall(p);
        const float size = small ? kSmallCellSize : kCellSize;
        const Key key{small, static_cast<int>(std::floor(at.x / size)),
                      static_cast<int>(std::floor(at.z / size))};
        const int slot = ShapeIndex(p.shape) + (small ? kShapes : 0);
        const glm::vec3 reach(glm::length(glm::vec3(p.model[0])) +
                              glm::length(glm::vec3(p.model[1])) +
                              glm::length(glm::vec3(p.model[2])));
        Cell& cell = bounds[key];
        cell.min = glm::min(cell.min, at - reach * 0.5f);
        cell.max = glm::max(cell.max, at + reach * 0.5f);
        grid[key][static_cast<std::size_t>(slot)].push_back(
            {p.model, p.colour, glm::transpose(glm::inverse(glm::mat3(p.model)))});
    }
    for (auto& [key, perShape] : grid) {
        Cell cell = bounds[key];
        std::vector<Instance> all;
        for (int s = 0; s < kSlots; ++s) {
            const auto& list = perShape[static_cast<std::size_t>(s)];
            cell.first[static_cast<std::size_t>(s)] = static_cast<int>(all.size());
            cell.count[static_cast<std::size_t>(s)] = static_cast<int>(list.size());
            all.insert(all.end(), list.begin(), list.end());
        }
        glGenBuffers(1, &cell.instances);
        glBindBuffer(GL_ARRAY_BUFFER, cell.instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Instance)),
                     all.data(), GL_STATIC_DRAW);
        built.cells.push_back(cell);
    }
    return built;
}

int SceneryRenderer::Draw(const SceneryBatch& batch, const glm::mat4& viewProj,
                          const glm::vec3& eye, const WorldLook& look, const Distances& distances,
                          bool faceted) {
    const Built& built = Prepare(batch);
    if (built.cells.empty()) return 0;
    const GlProgram& program = program_.Get(faceted);
    glUseProgram(program.id());
    glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(program.Uniform("uLight"), 1, glm::value_ptr(look.lightDirection));
    glUniform3fv(program.Uniform("uSun"), 1, glm::value_ptr(look.sun));
    glUniform3fv(program.Uniform("uAmbient"), 1, glm::value_ptr(look.ambient));
    glUniform3fv(program.Uniform("uEye"), 1, glm::value_ptr(eye));
    glUniform3fv(program.Uniform("uFog"), 1, glm::value_ptr(look.sky));
    glUniform1f(program.Uniform("uFogDensity"), look.fogDensity);
    // Every shape is closed and wound outward; the left-handed view shows that as clockwise.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    int drawn = 0;
    for (const Cell& cell : built.cells) {
        const glm::vec3 nearest = glm::clamp(eye, cell.min, cell.max);
        const float distance =
            glm::distance(glm::vec2(nearest.x, nearest.z), glm::vec2(eye.x, eye.z));
        if (distance > distances.draw || BoxOutsideView(viewProj, cell.min, cell.max)) continue;
        const Detail detail = distance > distances.far      ? kFar
                              : distance > distances.coarse ? kCoarse
                                                            : kFine;
        const ShapeSet& shapes = shapes_[detail];
        for (std::size_t slot = 0; slot < kSlots; ++slot) {
            if (cell.count[slot] == 0 || (slot >= kShapes && distance > distances.small)) continue;
            const Shape& shape = shapes[slot % kShapes];
            glBindVertexArray(shape.vao);
            glBindBuffer(GL_ARRAY_BUFFER, cell.instances);
            const auto base = static_cast<std::size_t>(cell.first[slot]) * sizeof(Instance);
            auto at = [base](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
            for (unsigned column = 0; column < 4; ++column)
                glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                      at(column * sizeof(glm::vec4)));
            glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  at(offsetof(Instance, colour)));
            for (unsigned column = 0; column < 3; ++column)
                glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                      at(offsetof(Instance, normal) + column * sizeof(glm::vec3)));
            glDrawElementsInstanced(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_INT, nullptr,
                                    cell.count[slot]);
            drawn += cell.count[slot];
        }
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    return drawn;
}

}  // namespace gf::render
