/*
 * Recomputes the shape's local rotation each late update from where the camera stands and looks.
 * The rise comes first, from the horizontal directions of arrow and camera; the roll is then
 * worked out in the raised frame. Without a camera or a parent the rotation stays as it was.
 */
#include "world/ArrowFacing.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "core/GameObject.h"
#include "core/Scene.h"
#include "view/Camera.h"

namespace gf::world {

float ArrowFacing::RollTowards(const glm::vec3& toViewer) {
    // A roll by a turns +y into (-sin a, cos a, 0).
    if (std::abs(toViewer.x) < 1e-6f && std::abs(toViewer.y) < 1e-6f) return 0.0f;
    // For a viewer at +x this gives -90 degrees, which turns +y onto +x.
    return std::atan2(-toViewer.x, toViewer.y);
}

float ArrowFacing::RiseFor(const glm::vec3& pointing, const glm::vec3& viewing) const {
    const glm::vec2 p(pointing.x, pointing.z), v(viewing.x, viewing.z);
    // A vertical direction has no heading to compare, so it gives no rise.
    if (glm::length(p) < 1e-6f || glm::length(v) < 1e-6f) return 0.0f;
    // Headings 60 degrees apart give half the raise, 19 degrees at the default 38.
    return raise * std::clamp(glm::dot(glm::normalize(p), glm::normalize(v)), 0.0f, 1.0f);
}

void ArrowFacing::LateUpdate() {
    if (!camera_) camera_ = scene().FindObjectOfType<Camera>();
    const Camera* camera = camera_.Get();
    const Transform* arrow = transform().parent();
    if (!camera || !arrow) return;
    const Transform& eye = camera->transform();
    // A negative turn about x lifts the tip (+z) towards +y.
    const glm::quat rise =
        glm::angleAxis(-glm::radians(RiseFor(arrow->forward(), eye.forward())), glm::vec3(1, 0, 0));
    // The roll is applied inside the rise below, so the viewer's direction has to be taken into
    // this same raised frame.
    const glm::quat frame = arrow->rotation() * rise;
    const glm::vec3 toViewer = glm::inverse(frame) * (eye.position() - transform().position());
    transform().localRotation = rise * glm::angleAxis(RollTowards(toViewer), glm::vec3(0, 0, 1));
}

}  // namespace gf::world
