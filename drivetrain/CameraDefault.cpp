/*
 * Orbits a target: each late update turns pointer drag and scroll into two angles and a wished
 * distance, eases the distance, finds the goal point around the target and eases the position
 * toward it. Start seeds that position and the distance that Reset returns to, so it has to come
 * first. Without a target a frame changes nothing.
 */
#include "drivetrain/CameraDefault.h"

#include <algorithm>

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "input/Input.h"
#include "services/FrameClock.h"

namespace gf::drivetrain {

float CameraDefault::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                                float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

// Full turns come off before the limits apply: 725 becomes 5. An angle of 350 stays 350 and is cut
// to max.
float CameraDefault::ClampAngle(float angle, float min, float max) {
    while (angle < -360.0f || angle > 360.0f) angle += angle < -360.0f ? 360.0f : -360.0f;
    return std::clamp(angle, min, max);
}

// Pitch is applied first, then yaw, to an offset behind the target; a positive rotationX lifts the
// camera.
glm::vec3 CameraDefault::CalculatePosition(float rotationX, float rotationY, float distance) const {
    const glm::quat turn = glm::angleAxis(glm::radians(rotationY), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(rotationX), glm::vec3(1, 0, 0));
    const glm::vec3 target = TargetLookAt ? TargetLookAt->transform().position() : glm::vec3(0.0f);
    return target + turn * glm::vec3(0, 0, -distance);
}

void CameraDefault::Start() {
    Distance = std::clamp(Distance, DistanceMin, DistanceMax);
    mouseX = 0.0f;
    mouseY = startElevation;
    startingDistance = desiredDistance = Distance;
    position = transform().position();
}

// Only angles and distance jump back; the position still glides there.
void CameraDefault::Reset() {
    mouseX = 0.0f;
    mouseY = startElevation;
    Distance = desiredDistance = startingDistance;
}

void CameraDefault::LateUpdate() {
    GameObject* target = TargetLookAt.Get();
    if (!target) return;
    Input& in = engine().input();
    if (in.pointerButton(0)) {
        mouseX += in.GetAxis("Mouse X") * X_MouseSensitivity;
        mouseY -= in.GetAxis("Mouse Y") * Y_MouseSensitivity;
    }
    mouseY = ClampAngle(mouseY, Y_MinLimit, Y_MaxLimit);
    const float scroll = in.GetAxis("Mouse ScrollWheel");
    if (scroll < -0.01f || scroll > 0.01f)
        desiredDistance =
            std::clamp(Distance - scroll * MouseWheelSensitivity, DistanceMin, DistanceMax);
    const float dt = static_cast<float>(engine().time().deltaTime());
    Distance = SmoothDamp(Distance, desiredDistance, velocityDistance, DistanceSmooth, dt);
    // Dragging sideways turns about the y axis, so mouseY comes first here.
    desiredPosition = CalculatePosition(mouseY, mouseX, Distance);
    position.x = SmoothDamp(position.x, desiredPosition.x, velX, X_Smooth, dt);
    position.y = SmoothDamp(position.y, desiredPosition.y, velY, Y_Smooth, dt);
    position.z = SmoothDamp(position.z, desiredPosition.z, velZ, X_Smooth, dt);
    transform().SetPosition(position);
    transform().LookAt(target->transform().position());
}

}  // namespace gf::drivetrain
