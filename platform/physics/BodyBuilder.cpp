/*
 * Turns physics components into Bullet objects of two forms: a Rigidbody gets one compound shape
 * made of its colliders, a lone collider gets a plain collision object. Both builders detach the
 * old object, make shapes through MakeShape, store them in the PhysicsBody that owns them, and add
 * the new object with filters that decide what it meets. MakeConstraint needs both bodies built
 * first.
 */
#include "physics/BodyBuilder.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "physics/BulletMath.h"
#include "physics/Collider.h"
#include "physics/Joint.h"
#include "physics/PoseSync.h"
#include "physics/Rigidbody.h"
#include "physics/Terrain.h"
#include "physics/WheelCollider.h"
#include "services/Log.h"

namespace gf {

std::unique_ptr<btCollisionShape> BodyBuilder::MakeShape(const Collider& c, PhysicsBody& body) {
    const glm::vec3 s = glm::abs(c.transform().lossyScale());
    // A sphere can't be stretched, so the largest axis wins: scale (1, 2, 3) turns radius 0.5 into
    // 1.5.
    const float smax = std::max({s.x, s.y, s.z});
    const ShapeSpec spec = c.Shape();
    // Bullet takes half extents, so size 2 at scale 3 gives 3. The small floor keeps a flat box
    // from having no thickness.
    if (auto* box = std::get_if<BoxShape>(&spec))
        return std::make_unique<btBoxShape>(Bt(glm::max(box->size * s * 0.5f, glm::vec3(1e-3f))));
    if (auto* sphere = std::get_if<SphereShape>(&spec))
        return std::make_unique<btSphereShape>(std::max(1e-3f, sphere->radius * smax));
    if (auto* cap = std::get_if<CapsuleShape>(&spec)) {
        const float r = std::max(1e-3f, cap->radius * std::max(s.x, s.z));
        // Bullet's capsule height leaves out the round ends: height 2 with radius 0.5 passes 1.
        // One shorter than its diameter passes 0 and becomes a sphere.
        return std::make_unique<btCapsuleShape>(r, std::max(0.0f, cap->height * s.y - 2.0f * r));
    }
    if (auto* hull = std::get_if<ConvexShape>(&spec)) {
        auto shape = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update, which then runs once after the last point.
        for (const glm::vec3& p : hull->points) shape->addPoint(Bt(p * s), false);
        shape->recalcLocalAabb();
        return shape;
    }
    const auto& field = std::get<HeightfieldShape>(spec);
    if (!field.terrain) {
        log_.Error("A terrain collider on '" + c.gameObject().name() + "' has no terrain data.");
        return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
    }
    body.terrain = field.terrain;
    const TerrainData& t = *field.terrain;
    // Bullet keeps a pointer to the heights instead of copying them, so they must live as long as
    // the shape.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(
        t.samples(), t.samples(), t.heights().data(), t.minHeight(), t.maxHeight(), 1, false);
    shape->setLocalScaling(btVector3(t.spacing(), 1.0f, t.spacing()));
    // Bullet centres the field between its lowest and highest sample.
    body.shapeOffset.y += 0.5f * (t.minHeight() + t.maxHeight());
    return shape;
}

// Detaches the Bullet object without destroying it, so body.co stays set. A body not yet built has
// nothing to detach.
void BodyBuilder::RemoveFromWorld(PhysicsBody& body) {
    if (!body.co) return;
    if (body.dynamic()) {
        world_.removeRigidBody(body.rb());
    } else {
        world_.removeCollisionObject(body.co.get());
    }
}

void BodyBuilder::BuildDynamic(PhysicsBody& body, const std::vector<WheelCollider*>& wheels) {
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    Rigidbody& rbc = *body.rigidbody;
    if (body.co) {
        // Velocities are read from the old Bullet body before it is replaced; a first build starts
        // from the pending ones on the component.
        linear = body.rb()->getLinearVelocity();
        angular = body.rb()->getAngularVelocity();
        RemoveFromWorld(body);
    } else {
        linear = Bt(rbc.pendingVelocity_);
        angular = Bt(rbc.pendingAngularVelocity_);
    }
    body.shapes.clear();
    body.compound = std::make_unique<btCompoundShape>();
    Transform& root = body.object->transform();
    const glm::quat rootInv = glm::inverse(root.rotation());
    const glm::vec3 rootPos = root.position();
    // One child is added per collider, in list order, because ContactDispatcher::ColliderOf uses a
    // contact's child index to look up this same list.
    for (Collider* c : body.colliders) {
        auto shape = MakeShape(*c, body);
        const glm::vec3 worldCentre = c->transform().TransformPoint(c->center);
        // Bullet puts a body's origin at its centre of mass, so that offset is subtracted: a
        // collider 2 above the root with the centre of mass at 0.5 lands at 1.5.
        const glm::vec3 local = rootInv * (worldCentre - rootPos) - body.com();
        const glm::quat localRot = rootInv * c->transform().rotation();
        body.compound->addChildShape(Pose(local, localRot), shape.get());
        body.shapes.push_back(std::move(shape));
    }
    // Mount points are relative to the root, without the centre of mass shift the colliders get.
    body.wheels.clear();
    for (WheelCollider* w : wheels)
        if (w->attachedRigidbody() == body.rigidbody)
            body.wheels.push_back({w, rootInv * (w->transform().position() - rootPos)});

    // Mass 0 tells Bullet that forces don't move the body; other masses get a small floor so that
    // they can't be mistaken for it.
    const float mass = rbc.isKinematic ? 0.0f : std::max(1e-3f, rbc.mass);
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) {
        if (body.compound->getNumChildShapes() > 0) {
            body.compound->calculateLocalInertia(mass, inertia);
        } else {
            // With no shape to derive inertia from, this uses that of a solid sphere of radius 1,
            // so mass 10 gives 4. Zero inertia would keep the body from turning.
            inertia = btVector3(mass, mass, mass) * 0.4f;
        }
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body.compound.get(), inertia);
    // Bullet scales velocity by (1 - damping)^dt, so this form makes it decay as exp(-drag * dt):
    // drag 1 leaves about 37% after a second.
    info.m_linearDamping = 1.0f - std::exp(-std::max(0.0f, rbc.drag));
    info.m_angularDamping = 1.0f - std::exp(-std::max(0.0f, rbc.angularDrag));
    info.m_friction = 0.6f;
    info.m_restitution = 0.1f;
    info.m_startWorldTransform = Pose(rootPos + root.rotation() * body.com(), root.rotation());
    body.co = std::make_unique<btRigidBody>(info);
    btRigidBody* rb = body.rb();
    // Contact handling gets back to the PhysicsBody through this pointer, so the body must not
    // move in memory while its Bullet object is in use.
    rb->setUserPointer(&body);
    rb->setActivationState(DISABLE_DEACTIVATION);
    if (rbc.isKinematic)
        rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Without colliders, group and mask are both 0: the body still moves but meets nothing.
    const int mask = body.colliders.empty() ? 0 : btBroadphaseProxy::AllFilter;
    world_.addRigidBody(rb, body.colliders.empty() ? 0 : btBroadphaseProxy::DefaultFilter, mask);
    ApplyGravityFlag(body);  // after adding: the world sets its gravity on add
    rb->setLinearVelocity(linear);
    rb->setAngularVelocity(angular);
    body.lastPosition = rootPos;
    body.lastRotation = root.rotation();
    body.rebuild = false;
}

void BodyBuilder::ApplyGravityFlag(PhysicsBody& body) {
    btRigidBody* rb = body.rb();
    if (body.gravity) {
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(world_.getGravity());
    } else {
        // The flag keeps later changes of world gravity away from this body, and the zero clears
        // what was set when it was added.
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
    }
}

void BodyBuilder::BuildStandalone(PhysicsBody& body) {
    RemoveFromWorld(body);
    body.shapes.clear();
    // Reset on each build, before MakeShape adds a heightfield's mid height to y: samples from 2
    // to 10 add 6.
    body.shapeOffset = body.collider->center;
    auto shape = MakeShape(*body.collider, body);
    body.co = std::make_unique<btCollisionObject>();
    body.co->setCollisionShape(shape.get());
    body.shapes.push_back(std::move(shape));
    body.co->setUserPointer(&body);
    const bool heightfield = std::holds_alternative<HeightfieldShape>(body.collider->Shape());
    int flags =
        heightfield ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.collider->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.co->setCollisionFlags(flags);
    body.co->setActivationState(DISABLE_DEACTIVATION);
    // Runs before the add, because Bullet works out the broadphase bounds from the object's
    // transform at that point.
    poses_.SyncStandalone(body, true);
    // A pair is tested only if each side's mask holds the other's group. Triggers therefore meet
    // the DefaultFilter bodies of BuildDynamic, and standalone objects are not tested against one
    // another.
    if (body.collider->isTrigger) {
        world_.addCollisionObject(body.co.get(), btBroadphaseProxy::SensorTrigger,
                                  btBroadphaseProxy::DefaultFilter);
    } else {
        world_.addCollisionObject(body.co.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^
                                      btBroadphaseProxy::SensorTrigger);
    }
    body.rebuild = false;
}

// The constraint refers to both Bullet bodies directly, so it must be gone before either is
// rebuilt.
std::unique_ptr<btTypedConstraint> BodyBuilder::MakeConstraint(Joint& j) {
    Rigidbody* own = j.gameObject().GetComponent<Rigidbody>();
    Rigidbody* other = j.connectedBody.Get();
    if (!own || !other || !own->body_ || !other->body_ || !own->body_->co || !other->body_->co)
        return nullptr;
    PhysicsBody& a = *own->body_;
    PhysicsBody& b = *other->body_;
    const glm::vec3 worldAnchor = j.transform().TransformPoint(j.anchor);
    // Both local anchors come from one world point, so the bodies are joined where they stand,
    // with no gap to pull shut.
    const btVector3 inA = a.rb()->getCenterOfMassTransform().inverse() * Bt(worldAnchor);
    const btVector3 inB = b.rb()->getCenterOfMassTransform().inverse() * Bt(worldAnchor);
    if (!j.limited()) return std::make_unique<btPoint2PointConstraint>(*a.rb(), *b.rb(), inA, inB);
    // Frames along each body's own axes: the angles count from the two bodies lined up.
    btTransform frameA = btTransform::getIdentity(), frameB = btTransform::getIdentity();
    frameA.setOrigin(inA);
    frameB.setOrigin(inB);
    auto c =
        std::make_unique<btGeneric6DofSpring2Constraint>(*a.rb(), *b.rb(), frameA, frameB, RO_XYZ);
    // Equal limits lock all three linear axes, leaving only rotation.
    c->setLinearLowerLimit(btVector3(0, 0, 0));
    c->setLinearUpperLimit(btVector3(0, 0, 0));
    // A limit of 0 leaves that axis free (lower above upper).
    auto range = [](float degrees) { return degrees > 0.0f ? glm::radians(degrees) : -1.0f; };
    // A limit of 30 degrees allows about -0.52 to 0.52 radians, while 0 gives lower 1 and upper
    // -1.
    const btVector3 upper(range(j.pitchLimit), range(j.yawLimit), range(j.rollLimit));
    c->setAngularLowerLimit(btVector3(-upper.x(), -upper.y(), -upper.z()));
    c->setAngularUpperLimit(upper);
    return c;
}

}  // namespace gf
