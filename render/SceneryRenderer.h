#pragma once

#include <array>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

#include "render/GlProgram.h"
#include "render/WorldLook.h"

namespace gf {
class SceneryBatch;
}

namespace gf::render {

// Draws scenery batches with one instanced draw per shape and area: the pieces are sorted into
// square cells once, and each frame only the cells in view and nearer than the draw distance
// are drawn. The shapes are low-poly, as many of them stand on screen at once.
class SceneryRenderer {
  public:
    SceneryRenderer();
    ~SceneryRenderer();
    SceneryRenderer(const SceneryRenderer&) = delete;
    SceneryRenderer& operator=(const SceneryRenderer&) = delete;

    // Returns the number of pieces drawn.
    int Draw(const SceneryBatch& batch, const glm::mat4& viewProj, const glm::vec3& eye,
             const WorldLook& look, float drawDistance);

    static constexpr float kCellSize = 96.0f;

  private:
    static constexpr int kShapes = 4;  // box, sphere, cylinder, cone
    struct Shape {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct Cell {
        unsigned instances = 0;  // buffer of every piece of the cell, grouped by shape
        std::array<int, kShapes> first{}, count{};
        glm::vec3 min{1e9f}, max{-1e9f};
    };
    struct Built {
        int version = -1;
        std::size_t pieces = 0;
        std::vector<Cell> cells;
    };
    const Built& Prepare(const SceneryBatch& batch);
    void Release(Built& built);

    GlProgram program_;
    std::array<Shape, kShapes> shapes_;
    std::map<const SceneryBatch*, Built> built_;
};

}  // namespace gf::render
