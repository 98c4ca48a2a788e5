#pragma once

#include <array>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

#include "render/ShadedProgram.h"
#include "render/WorldLook.h"

namespace gf {
class SceneryBatch;
}

namespace gf::render {

// Draws scenery batches with one instanced draw per shape and area: the pieces are sorted into
// square cells once, and each frame only the cells in view and nearer than the draw distance
// are drawn. The shapes are low-poly, as many of them stand on screen at once, and cells past
// the coarse distance use fewer triangles, past the far distance fewer still (each costs a
// software renderer dearly, however small it is on screen); back faces are culled.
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
    // Returns the number of pieces drawn. `faceted`: one colour a triangle (ShadedProgram).
    int Draw(const SceneryBatch& batch, const glm::mat4& viewProj, const glm::vec3& eye,
             const WorldLook& look, const Distances& distances, bool faceted);

    static constexpr float kCellSize = 96.0f;
    static constexpr float kSmallCellSize = 32.0f;
    static constexpr float kThinPiece = 0.25f;  // middle side, world units (posts, rails, wires)

  private:
    static constexpr int kShapes = 4;           // box, sphere, cylinder, cone
    static constexpr int kSlots = 2 * kShapes;  // large pieces by shape, then small ones
    struct Shape {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    using ShapeSet = std::array<Shape, kShapes>;
    enum Detail { kFine, kCoarse, kFar, kDetails };
    struct Cell {
        unsigned instances = 0;  // buffer of every piece of the cell, grouped by shape
        std::array<int, kSlots> first{}, count{};
        glm::vec3 min{1e9f}, max{-1e9f};
    };
    struct Built {
        int version = -1;
        std::size_t pieces = 0;
        std::vector<Cell> cells;
    };
    const Built& Prepare(const SceneryBatch& batch);
    void Release(Built& built);

    ShadedProgram program_;
    std::array<ShapeSet, kDetails> shapes_;  // by Detail
    std::map<const SceneryBatch*, Built> built_;
};

}  // namespace gf::render
