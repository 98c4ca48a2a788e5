#pragma once

#include <glm/glm.hpp>

#include "core/Component.h"
#include "physics/PhysicsTypes.h"

namespace gf {

struct PhysicsBody;

// A simulated body. Its solid colliders are those on its object and below it (down to the next
// rigid body). Setting the object's transform from game code teleports the body.
class Rigidbody : public Component {
  public:
    float mass = 1.0f;
    float drag = 0.0f;             // linear damping per second
    float angularDrag = 0.05f;     // angular damping per second
    bool isKinematic = false;      // moved by its transform only
    glm::vec3 centerOfMass{0.0f};  // in the object's space

    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const glm::vec3& w);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint);
    void AddTorque(const glm::vec3& torque);
    // Velocity of the body at a world point (linear plus the part from its spin).
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;
    glm::vec3 worldCenterOfMass() const;

    PhysicsBody* body() const { return body_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend class BodyBuilder;
    PhysicsBody* body_ = nullptr;
    bool useGravity_ = true;
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngularVelocity_{0.0f};
};

// The enabled rigid body on `t`'s object or its nearest parent that has one, or null.
Rigidbody* FindAttachedRigidbody(const Transform& t);

}  // namespace gf
