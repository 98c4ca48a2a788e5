#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/FixedStepSystem.h"
#include "physics/PhysicsTypes.h"

namespace gf {

class Collider;
class Joint;
class Log;
class Rigidbody;
class WheelCollider;

// The physics world on Bullet, stepped once per fixed step: wheel forces, the world step, then
// the trigger (enter, stay, exit) and collision (enter, stay, exit) callbacks of that step.
// No Bullet type leaves this class.
class PhysicsWorld : public FixedStepSystem {
  public:
    explicit PhysicsWorld(Log& log);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(double seconds) override;

    // Closest solid hit along a ray (triggers only when asked).
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 RaycastHit* hit = nullptr, bool hitTriggers = false);

    glm::vec3 gravity() const;
    // Wall-clock seconds spent in fixed steps so far (for frame-time figures).
    double busySeconds() const { return busySeconds_; }

    // Registration, from the components' OnEnable / OnDisable.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void ShapeChanged(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(WheelCollider& wheel);
    void Remove(WheelCollider& wheel);
    void Add(Joint& joint);
    void Remove(Joint& joint);

    // Rigid body state, for Rigidbody.
    glm::vec3 Velocity(const Rigidbody& body) const;
    void SetVelocity(Rigidbody& body, const glm::vec3& v);
    glm::vec3 AngularVelocity(const Rigidbody& body) const;
    void SetAngularVelocity(Rigidbody& body, const glm::vec3& w);
    void AddForce(Rigidbody& body, const glm::vec3& force, ForceMode mode);
    void AddForceAtPosition(Rigidbody& body, const glm::vec3& force, const glm::vec3& point);
    void AddTorque(Rigidbody& body, const glm::vec3& torque);
    void SetGravityEnabled(Rigidbody& body, bool on);
    glm::vec3 PointVelocity(const Rigidbody& body, const glm::vec3& point) const;
    glm::vec3 WorldCenterOfMass(const Rigidbody& body) const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
    double busySeconds_ = 0.0;
};

}  // namespace gf
