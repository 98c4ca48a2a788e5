#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "render/ColouredMesh.h"
#include "render/RoundedRect.h"

namespace gf::render {

class GlProgram;

// The UI's plain colour fills, drawn in one untextured draw before the rest of the UI (text,
// outlines), which goes through the font atlas: a software renderer blends an untextured fill
// for two thirds of what a textured one costs. Drawing a fill early keeps the picture only
// where nothing drawn before it in UI order overlaps it, so a fill is taken only when its box
// misses every box covered so far; the caller draws any other in order and covers its box.
// Whatever the UI draws through the atlas must be covered, or a later fill could go under it.
class UiFills {
  public:
    UiFills();
    ~UiFills();
    UiFills(const UiFills&) = delete;
    UiFills& operator=(const UiFills&) = delete;

    void Clear();  // a new frame
    // Something drawn in UI order (after the fills) covers [min, max], window pixels.
    void Cover(glm::vec2 min, glm::vec2 max);
    // Takes the panel (its vertices reach at most `reach` pixels beyond [min, max]) with
    // `colour` (RGBA bytes, red lowest) scaled by each vertex's coverage, unless the box meets
    // a covered one. Returns whether it was taken.
    bool Take(glm::vec2 min, glm::vec2 max, float reach, const PanelMesh& panel,
              std::uint32_t colour);

    struct Vertex {
        glm::vec2 position;
        std::uint32_t colour;
    };
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<unsigned>& indices() const { return indices_; }

    // Blends the fills taken this frame over the window (`width` x `height` pixels, the UI's
    // top-left origin). Needs the window's GL context.
    void Draw(int width, int height);

  private:
    struct Box {
        glm::vec2 min, max;
    };
    bool Meets(const Box& box) const;

    std::vector<Vertex> vertices_;
    std::vector<unsigned> indices_;
    std::vector<Box> covered_;
    // Made at the first draw, so the batching works (and is tested) without a GL context.
    std::unique_ptr<GlProgram> program_;
    std::unique_ptr<ColouredMesh> mesh_;
    std::vector<ColouredVertex> gpuVertices_;  // this frame's fills in the mesh's format
};

}  // namespace gf::render
