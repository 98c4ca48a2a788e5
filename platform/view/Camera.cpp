/*
 * Builds a picking ray by leaning the camera's forward axis along its right and up axes.
 */
#include "view/Camera.h"

#include <cmath>

#include "core/GameObject.h"
#include "ui/CanvasRect.h"

namespace gf {

void Camera::CanvasPointToRay(const glm::vec2& p, glm::vec3& origin, glm::vec3& direction) const {
    const float aspect = CanvasRect::kReferenceWidth / CanvasRect::kReferenceHeight;
    const float h = std::tan(glm::radians(fieldOfView) * 0.5f);
    // The canvas centre gives 0, 0. With a 60 degree view the right edge gives x = 1.026, and the
    // top edge, p.y = 0, gives y = 0.577.
    const float x = (p.x / CanvasRect::kReferenceWidth * 2.0f - 1.0f) * h * aspect;
    const float y = (1.0f - p.y / CanvasRect::kReferenceHeight * 2.0f) * h;
    const Transform& t = transform();
    origin = t.position();
    direction = glm::normalize(t.forward() + t.right() * x + t.up() * y);
}

}  // namespace gf
