#pragma once

#include <glm/glm.hpp>

#include "core/Component.h"

namespace gf {

// Where a widget sits on the canvas: the centre and size in reference units of a 1280 x 720
// canvas, origin top-left, y down. The desktop runner scales the canvas to the window.
class CanvasRect : public Component {
  public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    glm::vec2 position{640.0f, 360.0f};
    glm::vec2 size{100.0f, 40.0f};

    bool Contains(const glm::vec2& point) const {
        const glm::vec2 half = size * 0.5f;
        return point.x >= position.x - half.x && point.x <= position.x + half.x &&
               point.y >= position.y - half.y && point.y <= position.y + half.y;
    }
};

}  // namespace gf
