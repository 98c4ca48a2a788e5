/*
 * Passes a rigid body's state and forces on to the physics world while the component is active and
 * enabled. Otherwise velocities are read from and written to the pending fields, and forces and
 * torques are dropped. On disable the world copies the last velocities of a built body into those
 * fields.
 */
#include "physics/Rigidbody.h"

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "physics/PhysicsWorld.h"

namespace gf {

// The search includes the starting object itself, skips inactive bodies and returns null when no
// ancestor has an active one.
Rigidbody* FindAttachedRigidbody(const Transform& from) {
    for (const Transform* t = &from; t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
            return rb;
    return nullptr;
}

void Rigidbody::OnEnable() {
    engine().physics().Add(*this);
}
void Rigidbody::OnDisable() {
    engine().physics().Remove(*this);
}

void Rigidbody::SetUseGravity(bool on) {
    // Kept in either state, since the world reads the setting when it creates the body.
    useGravity_ = on;
    if (isActiveAndEnabled()) engine().physics().SetGravityEnabled(*this, on);
}

glm::vec3 Rigidbody::velocity() const {
    return isActiveAndEnabled() ? engine().physics().Velocity(*this) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (isActiveAndEnabled()) {
        engine().physics().SetVelocity(*this, v);
    } else {
        pendingVelocity_ = v;
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return isActiveAndEnabled() ? engine().physics().AngularVelocity(*this)
                                : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (isActiveAndEnabled()) {
        engine().physics().SetAngularVelocity(*this, w);
    } else {
        pendingAngularVelocity_ = w;
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isActiveAndEnabled()) engine().physics().AddForce(*this, force, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint) {
    if (isActiveAndEnabled()) engine().physics().AddForceAtPosition(*this, force, worldPoint);
}

void Rigidbody::AddTorque(const glm::vec3& torque) {
    if (isActiveAndEnabled()) engine().physics().AddTorque(*this, torque);
}

// While inactive the point makes no difference, as spin is not counted.
glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    return isActiveAndEnabled() ? engine().physics().PointVelocity(*this, worldPoint)
                                : pendingVelocity_;
}

// The local centre needs only the transform, so an inactive body can still answer.
glm::vec3 Rigidbody::worldCenterOfMass() const {
    return isActiveAndEnabled() ? engine().physics().WorldCenterOfMass(*this)
                                : transform().TransformPoint(centerOfMass);
}

}  // namespace gf
