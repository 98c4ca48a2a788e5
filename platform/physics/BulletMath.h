#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Conversions between the engine's maths types and Bullet's, for the physics world's own files.
namespace gf {

inline btVector3 Bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 Glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion Bt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat Glm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform Pose(const glm::vec3& p, const glm::quat& r) {
    return btTransform(Bt(r), Bt(p));
}

}  // namespace gf
