#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "physics/PhysicsBody.h"

namespace gf {

class Collider;
class Joint;
class Log;
class PoseSync;
class WheelCollider;

// Makes the Bullet shapes, bodies and joint constraints of the physics world from the
// components, and takes bodies out of the world again.
class BodyBuilder {
  public:
    BodyBuilder(btDiscreteDynamicsWorld& world, PoseSync& poses, Log& log)
        : world_(world), poses_(poses), log_(log) {}

    // A rigid body with its colliders and the wheels mounted on it, keeping its velocity.
    void BuildDynamic(PhysicsBody& body, const std::vector<WheelCollider*>& wheels);
    // A standalone collider: static or kinematic, a trigger or a solid.
    void BuildStandalone(PhysicsBody& body);
    void RemoveFromWorld(PhysicsBody& body);
    void ApplyGravityFlag(PhysicsBody& body);
    // The joint's constraint between its two bodies, or null while either has none.
    std::unique_ptr<btTypedConstraint> MakeConstraint(Joint& joint);

  private:
    std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, PhysicsBody& body);

    btDiscreteDynamicsWorld& world_;
    PoseSync& poses_;
    Log& log_;
};

}  // namespace gf
