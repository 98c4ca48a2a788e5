/*
 * Copies poses between transforms and Bullet, with each body's last position and rotation as the
 * record both directions share. Push compares against it to find what game code moved, and Pull
 * refreshes it so that a simulated move is not mistaken for a teleport.
 */
#include "physics/PoseSync.h"

#include "core/GameObject.h"
#include "physics/BulletMath.h"

namespace gf {

void PoseSync::SyncStandalone(PhysicsBody& body, bool force) {
    Transform& t = body.object->transform();
    const glm::vec3 p = t.position();
    const glm::quat r = t.rotation();
    if (!force && p == body.lastPosition && r == body.lastRotation) return;
    body.lastPosition = p;
    body.lastRotation = r;
    body.co->setWorldTransform(Pose(t.TransformPoint(body.shapeOffset), r));
    if (!force) world_.updateSingleAabb(body.co.get());
}

void PoseSync::Push(DynamicBodies& dynamic, StandaloneBodies& standalone) {
    for (auto& [rb, body] : dynamic) {
        Transform& t = body->object->transform();
        const glm::vec3 p = t.position();
        const glm::quat r = t.rotation();
        // A NaN lastPosition, as in a new body, equals nothing and so forces the push.
        if (p == body->lastPosition && r == body->lastRotation && !rb->isKinematic) continue;
        // Bullet's origin is the centre of mass: position (0, 1, 0), unrotated, with an offset of
        // (0, -0.5, 0) gives (0, 0.5, 0).
        btTransform pose = Pose(p + r * body->com(), r);
        body->rb()->setWorldTransform(pose);
        body->rb()->setInterpolationWorldTransform(pose);
        body->lastPosition = p;
        body->lastRotation = r;
    }
    for (auto& [c, body] : standalone)
        if (!body->terrain) SyncStandalone(*body, false);
}

void PoseSync::Pull(DynamicBodies& dynamic) {
    for (auto& [rb, body] : dynamic) {
        if (rb->isKinematic) continue;
        const btTransform& pose = body->rb()->getWorldTransform();
        const glm::quat r = glm::normalize(Glm(pose.getRotation()));
        Transform& t = body->object->transform();
        t.SetPosition(Glm(pose.getOrigin()) - r * body->com());
        t.SetRotation(r);
        // Read back from the transform because Push compares exactly, and a rounded difference
        // would look like a move.
        body->lastPosition = t.position();
        body->lastRotation = t.rotation();
    }
}

}  // namespace gf
