#include "vehicle/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "services/FrameClock.h"
#include "vehicle/CameraConfiguration.h"

namespace gf {

namespace {
constexpr float kUpright = 0.5f;   // the aim's up within 60 degrees of the world's
constexpr float kClosest = 0.75f;  // of the distance, level

// `at` moved out, on the level, to at least `closest` from `aim`: along its own side of the aim,
// or behind `heading` when it stands right over it.
glm::vec3 HeldOff(glm::vec3 at, const glm::vec3& aim, const glm::vec3& heading, float closest) {
    glm::vec2 away(at.x - aim.x, at.z - aim.z);
    const float length = glm::length(away);
    if (length >= closest) return at;
    away = length > 1e-3f ? away / length : -glm::vec2(heading.x, heading.z);
    at.x = aim.x + away.x * closest;
    at.z = aim.z + away.y * closest;
    return at;
}
}  // namespace

void FollowCamera::SetTarget(GameObject* vehicle) {
    playerCar = vehicle;
    target = vehicle;
}

void FollowCamera::Place(const glm::vec3& position, const glm::quat& rotation) {
    transform().SetPosition(position);
    transform().SetRotation(rotation);
    placed_ = true;
}

void FollowCamera::ApplyConfiguration(const CameraConfiguration& configuration) {
    distance = configuration.distance;
    height = configuration.height;
}

void FollowCamera::LateUpdate() {
    GameObject* aim = target.Get();
    if (!aim) aim = playerCar.Get();
    if (!aim) return;
    const Transform& t = aim->transform();
    glm::vec3 forward = t.forward();
    forward.y = 0.0f;
    if (t.up().y > kUpright && glm::length(forward) > 1e-3f) heading_ = glm::normalize(forward);
    const glm::vec3 wanted = t.position() - heading_ * distance + glm::vec3(0, height, 0);
    const float dt = static_cast<float>(engine().time().deltaTime());
    // Gliding from a place inside the vehicle, the first frames would look out of its body.
    const float k = placed_ ? 1.0f : 1.0f - std::exp(-positionSmoothing * dt);
    placed_ = false;
    const glm::vec3 at = glm::mix(transform().position(), wanted, std::clamp(k, 0.0f, 1.0f));
    // Backing up, the vehicle runs toward the lagging camera: it is held off, not run into.
    transform().SetPosition(HeldOff(at, t.position(), heading_, distance * kClosest));
    transform().LookAt(t.position() + glm::vec3(0, lookHeight, 0));
}

}  // namespace gf
