#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace gf::render {

struct ColouredVertex {
    glm::vec3 position;
    glm::vec4 colour;
};

// Triangles with a colour per vertex (lighting already in it), in GPU buffers. A mesh made
// empty can be refilled every frame.
class ColouredMesh {
  public:
    ColouredMesh();
    ColouredMesh(const std::vector<ColouredVertex>& vertices, const std::vector<unsigned>& indices);
    ~ColouredMesh();
    ColouredMesh(const ColouredMesh&) = delete;
    ColouredMesh& operator=(const ColouredMesh&) = delete;

    void Fill(const std::vector<ColouredVertex>& vertices, const std::vector<unsigned>& indices);
    // New triangles over the vertices already there.
    void FillIndices(const std::vector<unsigned>& indices);
    void Draw() const;
    int triangles() const { return count_ / 3; }

    // Shaders for these meshes: the vertex colour with fog toward the horizon (uViewProj,
    // uEye, uFog, uFogDensity); the fog also fades the vertex alpha.
    static const char* const kVertexShader;
    static const char* const kFragmentShader;
    // The same without alpha, for opaque meshes: one value less to interpolate per pixel.
    static const char* const kOpaqueVertexShader;
    static const char* const kOpaqueFragmentShader;

  private:
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int count_ = 0;
};

}  // namespace gf::render
