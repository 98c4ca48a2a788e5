/*
 * Copies the wheel collider's world pose onto this object after the frame's updates, or leaves it
 * alone without a collider.
 */
#include "vehicle/WheelVisual.h"

#include "core/GameObject.h"
#include "physics/WheelCollider.h"

namespace gf {

void WheelVisual::LateUpdate() {
    WheelCollider* w = wheel.Get();
    if (!w) return;
    glm::vec3 position;
    glm::quat rotation;
    w->GetWorldPose(position, rotation);
    transform().SetPosition(position);
    transform().SetRotation(rotation);
}

}  // namespace gf
