#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace gf::render {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// A triangle mesh in GPU buffers (positions and normals, 32-bit indices).
class GlMesh {
  public:
    GlMesh(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Draw() const;

  private:
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int count_ = 0;
};

// Unit shapes centred on the origin: box of side 1, sphere of diameter 1, cylinder and cone of
// diameter 1 and height 1 (cone tip up). Every triangle winds counter-clockwise about its
// outward normal and none is degenerate, so back faces can be culled.
std::vector<Vertex> BoxVertices(std::vector<unsigned>& indices);
std::vector<Vertex> SphereVertices(std::vector<unsigned>& indices, int slices = 18,
                                   int stacks = 12);
std::vector<Vertex> CylinderVertices(std::vector<unsigned>& indices, int slices = 18);
std::vector<Vertex> ConeVertices(std::vector<unsigned>& indices, int slices = 18);

}  // namespace gf::render
