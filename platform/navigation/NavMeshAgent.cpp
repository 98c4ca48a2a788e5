/*
 * Moves an agent in a straight line toward its destination, without pathfinding, and sets its
 * height from the terrain. Each Update picks a target speed, moves currentSpeed_ toward it, takes
 * a step over the xz plane and then turns to face that step. Distances ignore height throughout.
 */
#include "navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "core/Scene.h"
#include "engine/Engine.h"
#include "physics/Terrain.h"
#include "services/FrameClock.h"

namespace gf {

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    destination_ = target;
    hasDestination_ = true;
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_) return 0.0f;
    glm::vec2 d(destination_.x - transform().position().x,
                destination_.z - transform().position().z);
    return glm::length(d);
}

void NavMeshAgent::Warp(const glm::vec3& position) {
    transform().SetPosition(
        {position.x, GroundHeight(position.x, position.z) + baseOffset, position.z});
    velocity_ = glm::vec3(0.0f);
    currentSpeed_ = 0.0f;
}

void NavMeshAgent::Start() {
    ground_ = scene().FindObjectOfType<Terrain>();
}

float NavMeshAgent::GroundHeight(float x, float z) {
    // Looks again while no terrain is known, so one added after Start is picked up. Without any,
    // the agent keeps its present height.
    if (!ground_) ground_ = scene().FindObjectOfType<Terrain>();
    return ground_ ? ground_->HeightAt(x, z) : transform().position().y - baseOffset;
}

void NavMeshAgent::Update() {
    const float dt = static_cast<float>(engine().time().deltaTime());
    if (dt <= 0.0f) return;
    Transform& t = transform();
    glm::vec3 pos = t.position();
    glm::vec2 toTarget(destination_.x - pos.x, destination_.z - pos.z);
    const float distance = glm::length(toTarget);
    const float left = distance - stoppingDistance;

    float desired = 0.0f;
    // With acceleration 8 and 0.25 left, the braking cap is sqrt(2 * 8 * 0.25) = 2.
    if (hasDestination_ && !isStopped && left > 1e-3f) {
        // Brake in time to stop at the stopping distance.
        desired = std::min(speed, std::sqrt(2.0f * std::max(acceleration, 1e-3f) * left));
    }
    const float change = acceleration * dt;
    currentSpeed_ = std::clamp(desired, currentSpeed_ - change, currentSpeed_ + change);
    currentSpeed_ = std::max(0.0f, currentSpeed_);

    glm::vec2 step(0.0f);
    // The step is capped by the distance left, so a long frame can't overshoot.
    if (distance > 1e-4f)
        step = toTarget / distance * std::min(currentSpeed_ * dt, std::max(0.0f, left));
    pos.x += step.x;
    pos.z += step.y;
    pos.y = GroundHeight(pos.x, pos.z) + baseOffset;
    // Measured from the step taken, so it can be lower than currentSpeed_.
    velocity_ = glm::vec3(step.x, 0.0f, step.y) / dt;
    t.SetPosition(pos);

    if (updateRotation && glm::length(step) > 1e-5f) {
        const float target = std::atan2(step.x, step.y);
        const glm::vec3 f = t.forward();
        const float current = std::atan2(f.x, f.z);
        // Wraps to the shorter way round: from 170 to -170 degrees is -340, which becomes 20.
        float delta = std::remainder(target - current, 2.0f * static_cast<float>(M_PI));
        const float maxTurn = glm::radians(angularSpeed) * dt;
        delta = std::clamp(delta, -maxTurn, maxTurn);
        // Builds the rotation from yaw alone, dropping any pitch or roll.
        t.SetRotation(glm::angleAxis(current + delta, glm::vec3(0, 1, 0)));
    }
}

}  // namespace gf
