#include "vehicle/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "services/FrameClock.h"
#include "vehicle/CameraConfiguration.h"

namespace gf {

namespace {
constexpr float kUpright = 0.5f;  // the aim's up within 60 degrees of the world's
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
    transform().SetPosition(glm::mix(transform().position(), wanted, std::clamp(k, 0.0f, 1.0f)));
    transform().LookAt(t.position() + glm::vec3(0, lookHeight, 0));
}

}  // namespace gf
