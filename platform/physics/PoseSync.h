#pragma once

#include <btBulletDynamicsCommon.h>

#include "physics/PhysicsBody.h"

namespace gf {

// Keeps Bullet's poses and the objects' transforms in step: what game code moved goes into the
// world before a step, what the world moved comes back after it.
class PoseSync {
  public:
    explicit PoseSync(btCollisionWorld& world) : world_(world) {}

    // A standalone collider follows its object (only when it moved, unless forced).
    void SyncStandalone(PhysicsBody& body, bool force);
    // Bodies and colliders moved by game code (or kinematic) are teleported, keeping velocity.
    void Push(DynamicBodies& dynamic, StandaloneBodies& standalone);
    // The simulated bodies' poses go back to their objects.
    void Pull(DynamicBodies& dynamic);

  private:
    btCollisionWorld& world_;
};

}  // namespace gf
