#pragma once

#include <array>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

#include "render/ColouredMesh.h"
#include "render/WorldLook.h"

namespace gf {
class SceneryBatch;
}

namespace gf::render {

class GlProgram;

// Draws scenery batches: the pieces are sorted into square cells and baked once into one mesh
// per detail, in world space with their lighting in the vertex colours; each frame the cells in
// view and nearer than the draw distance are drawn, in one draw per detail. A software renderer
// pays thousands of instructions for each instance of an instanced draw, and the scenery never
// moves. The shapes are low-poly, as many of them stand on screen at once, and
// cells past the coarse distance use fewer triangles, past the far distance fewer still (each
// costs a software renderer dearly, however small it is on screen); back faces are culled.
class SceneryRenderer {
  public:
    SceneryRenderer();
    ~SceneryRenderer();
    SceneryRenderer(const SceneryRenderer&) = delete;
    SceneryRenderer& operator=(const SceneryRenderer&) = delete;

    struct Distances {
        float draw;    // nothing further away is drawn
        float small;   // nor small or thin pieces (posts, rails, wires) past this
        float coarse;  // areas further away use the coarse shapes
        float far;     // and past this the coarsest
    };
    // Draws with `program`, built from ColouredMesh's opaque shaders (the ground's, smooth or
    // faceted). Returns the number of pieces drawn.
    int Draw(const SceneryBatch& batch, const GlProgram& program, const glm::mat4& viewProj,
             const glm::vec3& eye, const WorldLook& look, const Distances& distances);

    static constexpr float kCellSize = 96.0f;
    static constexpr float kSmallCellSize = 32.0f;
    static constexpr float kThinPiece = 0.25f;  // middle side, world units (posts, rails, wires)

  private:
    enum Detail { kFine, kCoarse, kFar, kDetails };
    struct Cell {
        bool small = false;  // of small pieces only, drawn nearer
        int pieces = 0;
        glm::vec3 min{1e9f}, max{-1e9f};
        std::array<std::size_t, kDetails> first{}, count{};  // in Baked::indices, by Detail
    };
    struct Baked {
        std::unique_ptr<ColouredMesh> mesh;  // every piece at this detail
        std::vector<unsigned> indices;       // every cell's triangles, cell after cell
    };
    struct Built {
        int version = -1;
        std::size_t pieces = 0;
        glm::vec3 lightDirection{0.0f}, sun{0.0f}, ambient{0.0f}, bounce{0.0f};  // baked in
        std::vector<Cell> cells;
        std::array<Baked, kDetails> details;
    };
    Built& Prepare(const SceneryBatch& batch, const WorldLook& look);

    std::map<const SceneryBatch*, Built> built_;
    std::array<std::vector<unsigned>, kDetails> frameIndices_;  // this frame's cells, by Detail
};

}  // namespace gf::render
