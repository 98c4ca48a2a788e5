#pragma once

#include <glm/glm.hpp>

#include "core/Component.h"
#include "core/GameObject.h"

namespace gf {

// Where a widget sits on the canvas: the centre and size in reference units of a 1280 x 720
// canvas, origin top-left, y down. The desktop runner scales the canvas to the window.
class CanvasRect : public Component {
  public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    glm::vec2 position{640.0f, 360.0f};
    glm::vec2 size{100.0f, 40.0f};

    // Where it is drawn: its position moved by its object's (x, y) world position, so moving a
    // page object (tweens) slides every widget on it; its size grows with the object's scale.
    glm::vec2 centre() const {
        const glm::vec3 p = transform().position();
        return position + glm::vec2(p.x, p.y);
    }
    glm::vec2 drawnSize() const {
        const glm::vec3 s = transform().lossyScale();
        return size * glm::vec2(s.x, s.y);
    }
    bool Contains(const glm::vec2& point) const {
        const glm::vec2 c = centre(), half = drawnSize() * 0.5f;
        return point.x >= c.x - half.x && point.x <= c.x + half.x && point.y >= c.y - half.y &&
               point.y <= c.y + half.y;
    }
};

}  // namespace gf
