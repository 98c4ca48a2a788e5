#pragma once

#include <glm/glm.hpp>

#include "core/Component.h"

namespace gf {

// A widget's place on the canvas: its centre relative to the parent's centre, and its size, in
// reference units of a 1280 x 720 canvas (origin top-left, y down). The desktop runner scales the
// canvas to the window. CanvasBox::Of gives where it is drawn.
class CanvasRect : public Component {
  public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    glm::vec2 position{640.0f, 360.0f};
    glm::vec2 size{100.0f, 40.0f};
};

}  // namespace gf
