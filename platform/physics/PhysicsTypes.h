#pragma once

#include <glm/glm.hpp>

namespace gf {

class Collider;
class GameObject;
class Rigidbody;

enum class ForceMode {
    Force,           // continuous force, newtons; mass-dependent, over the next fixed step
    Impulse,         // instant, newton-seconds; mass-dependent
    VelocityChange,  // instant change of velocity, ignoring mass
    Acceleration,    // continuous, ignoring mass
};

// What a collision callback is told about the other side of a contact.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other side's attached body, if any
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 relativeVelocity{0.0f};
};

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
};

}  // namespace gf
