#pragma once

#include <glm/glm.hpp>

#include "core/Component.h"
#include "core/Ref.h"

namespace gf {

class Terrain;

// Steers its object over open ground toward a destination: accelerates up to `speed`, turns at
// `angularSpeed`, slows to stop `stoppingDistance` short of the target, and keeps its feet on the
// scene's terrain (if there is one). Moves every frame in game time.
class NavMeshAgent : public Component {
  public:
    float speed = 3.5f;           // units per second
    float acceleration = 8.0f;    // units per second squared
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    float baseOffset = 0.0f;  // height of the object's origin above the ground
    bool updateRotation = true;
    bool isStopped = false;

    bool SetDestination(const glm::vec3& target);
    const glm::vec3& destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    // Ground distance left to the destination.
    float remainingDistance() const;
    glm::vec3 velocity() const { return velocity_; }
    // Places the agent at once (no travel), on the ground.
    void Warp(const glm::vec3& position);

  protected:
    void Start() override;
    void Update() override;

  private:
    float GroundHeight(float x, float z);

    Ref<Terrain> ground_;
    glm::vec3 destination_{0.0f};
    glm::vec3 velocity_{0.0f};
    float currentSpeed_ = 0.0f;
    bool hasDestination_ = false;
};

}  // namespace gf
