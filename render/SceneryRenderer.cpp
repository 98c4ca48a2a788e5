/*
 * Turns a batch's pieces into lit world-space triangles once, then picks ranges of them by index
 * each frame. Prepare keeps one cache entry per batch: it groups pieces into grid cells, bakes
 * each cell at three details, gives the vertices to one mesh per detail and holds the indices in
 * memory. Draw calls Prepare first, tests cells by distance and view, and copies the index ranges
 * of those that pass into frameIndices_ before filling and drawing the meshes. A changed version,
 * piece count or baked light value rebuilds the entry.
 */
#include "render/SceneryRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <tuple>

#include "render/FrustumCull.h"
#include "render/GlMesh.h"
#include "render/GlProgram.h"
#include "view/SceneryBatch.h"

namespace gf::render {

namespace {

// The result indexes the kind dimension of ShapeSet and has to agree with the cases in
// ShapeVertices. A primitive without a case becomes a box.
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
    // Indexed by detail, so it must be 0 to 2. A sphere goes from 7 slices and 4 stacks down to 4
    // and 2, while a box ignores the detail and is the same at each.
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
    // The column lengths of the matrix are the sides of the scaled unit shape, whatever its
    // rotation.
    const glm::mat4& model = piece.model;
    std::array<float, 3> sides{glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                               glm::length(glm::vec3(model[2]))};
    // After sorting, the middle side tells a rod from a panel: 0.1 x 0.1 x 5 has a middle side of
    // 0.1 and is small, 0.1 x 3 x 4 has 3 and is not.
    std::sort(sides.begin(), sides.end());
    return piece.detail || sides[1] < SceneryRenderer::kThinPiece;
}

constexpr std::size_t kKinds = 4, kLevels = 3;  // shapes (ShapeIndex), details (fine to far)

// The unit shape of every kind at every detail: vertices and indices.
struct ShapeSet {
    std::array<std::array<std::vector<Vertex>, kKinds>, kLevels> vertices;
    std::array<std::array<std::vector<unsigned>, kKinds>, kLevels> indices;
    ShapeSet() {
        for (std::size_t detail = 0; detail < kLevels; ++detail)
            for (std::size_t kind = 0; kind < kKinds; ++kind)
                vertices[detail][kind] = ShapeVertices(
                    static_cast<int>(kind), static_cast<int>(detail), indices[detail][kind]);
    }
};

// Appends `piece` at `detail` to `vertices` and `indices`, placed in the world and lit.
void Bake(const SceneryPiece& piece, const ShapeSet& shapes, std::size_t detail,
          const WorldLook& look, std::vector<ColouredVertex>& vertices,
          std::vector<unsigned>& indices) {
    const auto shape = static_cast<std::size_t>(ShapeIndex(piece.shape));
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling; it needs
    // a model matrix that can be inverted.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(piece.model)));
    // Shape indices count from zero, so they are shifted past the vertices already in the list:
    // with 24 present, index 3 becomes 27.
    const auto base = static_cast<unsigned>(vertices.size());
    for (const Vertex& v : shapes.vertices[detail][shape]) {
        const glm::vec3 lit =
            glm::vec3(piece.colour) * look.Light(glm::normalize(normal * v.normal));
        vertices.push_back(
            {glm::vec3(piece.model * glm::vec4(v.position, 1.0f)), glm::vec4(lit, 1.0f)});
    }
    for (unsigned i : shapes.indices[detail][shape]) indices.push_back(base + i);
}

}  // namespace

SceneryRenderer::SceneryRenderer() = default;

SceneryRenderer::~SceneryRenderer() = default;

// The returned reference stays valid while other batches are added, as std::map does not move its
// entries.
SceneryRenderer::Built& SceneryRenderer::Prepare(const SceneryBatch& batch, const WorldLook& look) {
    Built& built = built_[&batch];
    // Only light values baked into the vertex colours are compared; sky and fog density reach the
    // shader as uniforms. A piece moved or recoloured in place leaves the count unchanged, so it
    // shows only once the batch's version changes.
    if (built.version == batch.version && built.pieces == batch.pieces.size() &&
        built.lightDirection == look.lightDirection && built.sun == look.sun &&
        built.ambient == look.ambient && built.bounce == look.bounce())
        return built;
    // Drops the old cells, indices and meshes, as the code below only appends.
    built = Built{};
    built.version = batch.version;
    built.pieces = batch.pieces.size();
    built.lightDirection = look.lightDirection;
    built.sun = look.sun;
    built.ambient = look.ambient;
    built.bounce = look.bounce();
    // Cells keyed by their grid coordinates, small pieces apart in a finer grid (they are drawn
    // only near the eye, and a large cell would draw them far beyond).
    using Key = std::tuple<bool, int, int>;
    std::map<Key, std::vector<const SceneryPiece*>> grid;
    std::map<Key, Cell> bounds;
    for (const SceneryPiece& p : batch.pieces) {
        // A piece belongs to the cell that holds its origin, even if it reaches into the next one;
        // the cell's bounds grow to cover it.
        const glm::vec3 at(p.model[3]);
        const bool small = IsSmall(p);
        const float size = small ? kSmallCellSize : kCellSize;
        // Rounding down matters left of zero: with cells of 96, x = -10 falls in cell -1, where a
        // plain cast would give 0 and merge it with x = 10.
        const Key key{small, static_cast<int>(std::floor(at.x / size)),
                      static_cast<int>(std::floor(at.z / size))};
        // Half the sum of the sides is at least as far as a rotated unit box can reach from its
        // centre. Sides 2, 4 and 6 give 6 each way, against a true half diagonal of about 3.7.
        const glm::vec3 reach(glm::length(glm::vec3(p.model[0])) +
                              glm::length(glm::vec3(p.model[1])) +
                              glm::length(glm::vec3(p.model[2])));
        Cell& cell = bounds[key];
        cell.small = small;
        cell.min = glm::min(cell.min, at - reach * 0.5f);
        cell.max = glm::max(cell.max, at + reach * 0.5f);
        grid[key].push_back(&p);
    }
    static_assert(kLevels == kDetails);
    // Made the first time a batch is baked, then shared by later bakes.
    static const ShapeSet kShapeSet;
    std::array<std::vector<ColouredVertex>, kDetails> vertices;
    for (auto& [key, pieces] : grid) {
        Cell cell = bounds[key];
        cell.pieces = static_cast<int>(pieces.size());
        for (std::size_t detail = 0; detail < kDetails; ++detail) {
            std::vector<unsigned>& indices = built.details[detail].indices;
            // A cell's indices lie in one unbroken run per detail, so Draw can copy them as a
            // range. Cells with 360 and 120 indices get starts 0 and 360.
            cell.first[detail] = indices.size();
            for (const SceneryPiece* p : pieces)
                Bake(*p, kShapeSet, detail, look, vertices[detail], indices);
            cell.count[detail] = indices.size() - cell.first[detail];
        }
        built.cells.push_back(cell);
    }
    // The meshes start without indices, since Draw fills in those of the visible cells each frame.
    for (std::size_t detail = 0; detail < kDetails; ++detail)
        built.details[detail].mesh =
            std::make_unique<ColouredMesh>(vertices[detail], std::vector<unsigned>{});
    return built;
}

int SceneryRenderer::Draw(const SceneryBatch& batch, const GlProgram& program,
                          const glm::mat4& viewProj, const glm::vec3& eye, const WorldLook& look,
                          const Distances& distances) {
    Built& built = Prepare(batch, look);
    // Returns before any OpenGL state is touched.
    if (built.cells.empty()) return 0;
    glUseProgram(program.id());
    glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(program.Uniform("uEye"), 1, glm::value_ptr(eye));
    glUniform3fv(program.Uniform("uFog"), 1, glm::value_ptr(look.sky));
    glUniform1f(program.Uniform("uFogDensity"), look.fogDensity);
    // Every shape is closed and wound outward; the left-handed view shows that as clockwise.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    int drawn = 0;
    for (auto& list : frameIndices_) list.clear();
    for (const Cell& cell : built.cells) {
        // The distance runs to the nearest point of the cell's box, ignoring height, and is 0 when
        // the eye is above or within it. For a cell from x = 0 to 96 and an eye at x = 150 on the
        // same z, it is 54.
        const glm::vec3 nearest = glm::clamp(eye, cell.min, cell.max);
        const float distance =
            glm::distance(glm::vec2(nearest.x, nearest.z), glm::vec2(eye.x, eye.z));
        if (distance > distances.draw || (cell.small && distance > distances.small) ||
            BoxOutsideView(viewProj, cell.min, cell.max))
            continue;
        // The far limit is tested first, so it wins when both are passed.
        const std::size_t detail = distance > distances.far      ? kFar
                                   : distance > distances.coarse ? kCoarse
                                                                 : kFine;
        const std::vector<unsigned>& all = built.details[detail].indices;
        const auto first = all.begin() + static_cast<std::ptrdiff_t>(cell.first[detail]);
        frameIndices_[detail].insert(frameIndices_[detail].end(), first,
                                     first + static_cast<std::ptrdiff_t>(cell.count[detail]));
        // Counts whole cells, including pieces of a visible cell that are themselves out of view.
        drawn += cell.pieces;
    }
    // The nearest detail first, so the depth test rejects what it hides.
    for (std::size_t detail = 0; detail < kDetails; ++detail) {
        if (frameIndices_[detail].empty()) continue;
        built.details[detail].mesh->FillIndices(frameIndices_[detail]);
        built.details[detail].mesh->Draw();
    }
    // Culling is switched off again, but the clockwise front face setting remains.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    return drawn;
}

}  // namespace gf::render
