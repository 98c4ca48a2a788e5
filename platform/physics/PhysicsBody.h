#pragma once

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "physics/Rigidbody.h"

namespace gf {

class Collider;
class GameObject;
class TerrainData;
class WheelCollider;

struct WheelMount {
    WheelCollider* wheel;
    glm::vec3 local;  // mount point in the body's root space
};

// One Bullet collision object: a rigid body with its solid colliders, or one standalone
// collider (a trigger, or a static solid).
struct PhysicsBody {
    Rigidbody* rigidbody = nullptr;
    Collider* collider = nullptr;  // standalone
    GameObject* object = nullptr;  // whose pose it follows
    std::vector<Collider*> colliders;
    std::vector<WheelMount> wheels;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCollisionObject> co;
    std::shared_ptr<const TerrainData> terrain;  // the heightfield reads its samples
    glm::vec3 shapeOffset{0.0f};                 // standalone: shape centre in the object's space
    glm::vec3 lastPosition{NAN};
    glm::quat lastRotation{1, 0, 0, 0};
    bool rebuild = true;
    bool gravity = true;

    bool dynamic() const { return rigidbody != nullptr; }
    btRigidBody* rb() const { return static_cast<btRigidBody*>(co.get()); }
    glm::vec3 com() const { return rigidbody ? rigidbody->centerOfMass : glm::vec3(0.0f); }
};

using DynamicBodies = std::unordered_map<const Rigidbody*, std::unique_ptr<PhysicsBody>>;
using StandaloneBodies = std::unordered_map<const Collider*, std::unique_ptr<PhysicsBody>>;

}  // namespace gf
