#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "core/Component.h"

namespace gf {

// A quad lying on the ground (corners in world x, z, in order round it).
struct GroundQuad {
    std::array<glm::vec2, 4> corners{};
    glm::vec4 colour{0.0f, 0.0f, 0.0f, 0.3f};
};

// Marks drawn on the terrain (tyre tracks and the like): a ring of quads where the oldest make
// room for new ones.
class GroundMarks : public Component {
  public:
    std::size_t capacity = 1500;

    void Add(const GroundQuad& quad) {
        if (quads_.size() < capacity) {
            quads_.push_back(quad);
        } else if (capacity > 0) {
            quads_[next_] = quad;
            next_ = (next_ + 1) % capacity;
        }
    }
    const std::vector<GroundQuad>& quads() const { return quads_; }

  private:
    std::vector<GroundQuad> quads_;
    std::size_t next_ = 0;
};

}  // namespace gf
