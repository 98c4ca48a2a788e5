#pragma once

#include <btBulletDynamicsCommon.h>

#include <optional>
#include <utility>

#include "physics/PhysicsBody.h"

namespace gf {

class WheelCollider;

// The wheels of every body, once per world sub-step: a suspension ray, a spring and damper, and
// tyre forces within a friction circle; the wheels' spin and slip are read back from it.
class TyreModel {
  public:
    explicit TyreModel(btCollisionWorld& world) : world_(world) {}

    void StepWheels(DynamicBodies& dynamic, float h);
    // World sub-steps per fixed step, as the wheels ask for it.
    int Substeps(const DynamicBodies& dynamic) const;

  private:
    // Updates the wheel's state and returns the impulse of its tyre and spring, and where it
    // acts relative to the centre of mass; nothing when the wheel is in the air.
    std::optional<std::pair<btVector3, btVector3>> StepWheel(WheelCollider& w, btRigidBody& rb,
                                                             const glm::vec3& mount,
                                                             const glm::quat& rot,
                                                             const glm::vec3& up,
                                                             int groundedWheels, float h);
    void SpinInTheAir(WheelCollider& w, float h) const;

    btCollisionWorld& world_;
};

}  // namespace gf
