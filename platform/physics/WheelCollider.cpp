/*
 * Registers the wheel with the physics world while it is enabled and works out where to draw it.
 * The contact, compression and spin that GetWorldPose reads are left there by TyreModel's
 * sub-steps.
 */
#include "physics/WheelCollider.h"

#include <algorithm>

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace gf {

Rigidbody* WheelCollider::attachedRigidbody() const {
    return FindAttachedRigidbody(transform());
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
    const Transform& t = transform();
    // A wheel without a rigid body takes its own orientation instead.
    const Transform* body = attachedRigidbody() ? &attachedRigidbody()->transform() : &t;
    const glm::quat bodyRot = body->rotation();
    const glm::vec3 up = bodyRot * glm::vec3(0, 1, 0);
    // The ray reaches a radius past the suspension: what it is compressed by lifts the hub.
    const float travel =
        grounded_ ? std::clamp(suspensionDistance - compression_, 0.0f, suspensionDistance)
                  : suspensionDistance;
    // With a suspension distance of 0.3 and a compression of 0.1, the hub sits 0.2 below the
    // mount.
    position = t.position() - up * travel;
    // Read from the right: spin about the axle first, then steer, then the body's rotation.
    rotation = bodyRot * glm::angleAxis(glm::radians(steerAngle), glm::vec3(0, 1, 0)) *
               glm::angleAxis(spinAngle_, glm::vec3(1, 0, 0));
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove) {
    substepThreshold_ = speedThreshold;
    substepsBelow_ = std::max(1, stepsBelow);
    substepsAbove_ = std::max(1, stepsAbove);
}

void WheelCollider::OnEnable() {
    engine().physics().Add(*this);
}
void WheelCollider::OnDisable() {
    engine().physics().Remove(*this);
}

}  // namespace gf
