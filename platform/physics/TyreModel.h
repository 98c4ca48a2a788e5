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
    // What the ground offers one wheel in this sub-step.
    struct TyreContact {
        float load;                // newtons
        float vf, vs;              // road speed of the contact point along and across the tyre
        float longMass, sideMass;  // mass the body offers the contact along each axis
    };
    void SpinInTheAir(WheelCollider& w, float h) const;
    // Forward and sideways tyre force, in newtons.
    glm::vec2 GripTyreForce(WheelCollider& w, const TyreContact& road, float h) const;
    glm::vec2 SlipTyreForce(WheelCollider& w, const TyreContact& road, float h) const;

    btCollisionWorld& world_;
};

}  // namespace gf
