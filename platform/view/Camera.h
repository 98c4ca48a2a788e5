#pragma once

#include <glm/glm.hpp>

#include "core/Component.h"

namespace gf {

// A view into the scene; the desktop runner draws from the first enabled one it finds.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1500.0f;

    // The world ray through a point of the 1280 x 720 canvas: origin and unit direction.
    void CanvasPointToRay(const glm::vec2& canvasPoint, glm::vec3& origin,
                          glm::vec3& direction) const;
};

}  // namespace gf
