/*
 * Runs a Bullet world for the registered components. Registering, removing or reshaping one mainly
 * edits a list and marks the structure dirty; Resolve later turns the lists into bodies, an owner
 * map and constraints, and it runs before a step, a ray cast or a rigid body query. A fixed step
 * then pushes the objects' poses into Bullet, simulates, pulls the poses back and dispatches the
 * contacts. While a rigid body has no Bullet object, its velocities live in the component's
 * pending fields.
 */
#include "physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <unordered_map>
#include <vector>

#include "core/GameObject.h"
#include "physics/BodyBuilder.h"
#include "physics/BulletMath.h"
#include "physics/Collider.h"
#include "physics/ContactDispatcher.h"
#include "physics/Joint.h"
#include "physics/PhysicsBody.h"
#include "physics/PoseSync.h"
#include "physics/Rigidbody.h"
#include "physics/TyreModel.h"
#include "physics/WheelCollider.h"
#include "services/Log.h"

namespace gf {

// The Bullet world and the registered components; which collider belongs to which body.
struct PhysicsWorld::Impl {
    explicit Impl(Log& l) : log(l) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // The last argument asks for the call before each tick, not after it, so wheel forces act
        // in the tick they were computed for. PreTick gets `this` back as the world's user info.
        world.setInternalTickCallback(&Impl::PreTick, this, true);
    }

    Log& log;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Declaration order matters: the world is built from the members above it and destroyed before
    // them, and the helpers below are built from the world.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PoseSync poses{world};
    BodyBuilder builder{world, poses, log};
    TyreModel tyres{world};
    ContactDispatcher contacts;

    std::vector<Collider*> colliders;  // active, in registration order
    std::vector<Rigidbody*> rigidbodies;
    std::vector<WheelCollider*> wheels;
    std::vector<Joint*> joints;
    std::vector<std::unique_ptr<btTypedConstraint>>
        constraints;  // one per joint, rebuilt with the bodies
    DynamicBodies dynamic;
    StandaloneBodies standalone;
    // Raw pointers into the bodies that `dynamic` and `standalone` own. An entry has to go when
    // its body is freed.
    std::unordered_map<const Collider*, PhysicsBody*> owner;
    bool structureDirty = false;

    static void PreTick(btDynamicsWorld* w, btScalar step) {
        auto* self = static_cast<Impl*>(w->getWorldUserInfo());
        self->tyres.StepWheels(self->dynamic, static_cast<float>(step));
    }

    // Finds the nearest Rigidbody from the collider's own object upward that has an entry in
    // `dynamic`. One without an entry is passed over, so the collider can end up with a body
    // higher in the hierarchy.
    Rigidbody* OwningRigidbody(const Collider& c) const {
        for (const Transform* t = &c.transform(); t; t = t->parent()) {
            for (const auto& comp : t->gameObject().components()) {
                auto* rb = dynamic_cast<Rigidbody*>(comp.get());
                if (rb && this->dynamic.count(rb)) return rb;
            }
        }
        return nullptr;
    }

    // Each constraint leaves the world before it is freed, or Bullet would keep a dangling
    // pointer. The linked bodies must still exist, because removeConstraint also touches them.
    void DropConstraints() {
        for (auto& c : constraints) world.removeConstraint(c.get());
        constraints.clear();
    }

    void BuildConstraints() {
        for (Joint* j : joints)
            if (auto c = builder.MakeConstraint(*j)) {
                // Bullet's flag means "disable collisions between the linked bodies", hence the
                // negation.
                world.addConstraint(c.get(), !j->enableCollision);
                constraints.push_back(std::move(c));
            }
    }

    // Brings bodies, owners and constraints in line with the registered lists. The order is fixed
    // by what each stage needs: rigid bodies exist before colliders are assigned to them, shapes
    // are built from that assignment, and constraints come last because they attach to the
    // finished bodies.
    void Resolve() {
        if (!structureDirty) return;
        // Cleared before the work, so a nested call returns at once instead of recursing.
        structureDirty = false;
        // Bodies may be rebuilt below; joints are made again on the new ones.
        DropConstraints();
        for (Rigidbody* rb : rigidbodies)
            if (!dynamic.count(rb)) {
                auto body = std::make_unique<PhysicsBody>();
                body->rigidbody = rb;
                body->object = &rb->gameObject();
                // Picks up a gravity setting made while the component was disabled and had no body
                // to hold it.
                body->gravity = rb->useGravity();
                // The map owns the body; this back pointer spares BodyOf a lookup and must be
                // nulled when the entry goes.
                rb->body_ = body.get();
                dynamic.emplace(rb, std::move(body));
            }
        std::unordered_map<PhysicsBody*, std::vector<Collider*>> wanted;
        std::set<Collider*> wantStandalone;
        for (Collider* c : colliders) {
            // A trigger does not join a rigid body, even when it sits below one; it gets a
            // standalone object of its own.
            Rigidbody* rb = c->isTrigger ? nullptr : OwningRigidbody(*c);
            if (rb) {
                wanted[dynamic.at(rb).get()].push_back(c);
            } else {
                wantStandalone.insert(c);
            }
        }
        owner.clear();
        for (auto& [rb, body] : dynamic) {
            // Indexing yields an empty list for a body without colliders, so a body that lost its
            // last one is compared as well.
            auto& list = wanted[body.get()];
            // The comparison includes order. Lists are filled in registration order, so an
            // unchanged set compares equal, while {a, b} against {a, b, c} forces a rebuild.
            if (list != body->colliders) {
                body->colliders = list;
                body->rebuild = true;
            }
            std::size_t wheelCount = 0;
            for (WheelCollider* w : wheels) wheelCount += w->attachedRigidbody() == rb;
            // Catches wheels that now report a different attached body: 4 mounts with only 3
            // wheels still attached means a rebuild.
            if (wheelCount != body->wheels.size()) body->rebuild = true;
            if (body->rebuild) builder.BuildDynamic(*body, wheels);
            for (Collider* c : body->colliders) owner[c] = body.get();
        }
        for (auto it = standalone.begin(); it != standalone.end();) {
            // A collider that became part of a rigid body since the last pass gives up its
            // standalone object here.
            if (!wantStandalone.count(it->second->collider)) {
                builder.RemoveFromWorld(*it->second);
                it = standalone.erase(it);
            } else {
                ++it;
            }
        }
        for (Collider* c : wantStandalone) {
            auto& slot = standalone[c];
            if (!slot) {
                slot = std::make_unique<PhysicsBody>();
                slot->collider = c;
                slot->object = &c->gameObject();
            }
            // A new PhysicsBody starts with `rebuild` set, so fresh and changed ones take the same
            // path.
            if (slot->rebuild) builder.BuildStandalone(*slot);
            owner[c] = slot.get();
        }
        BuildConstraints();
    }

    // Resolving first gives a Rigidbody that was only just enabled its body. Even a plain velocity
    // query can therefore rebuild bodies.
    PhysicsBody* BodyOf(const Rigidbody& rb) {
        Resolve();
        return rb.body_;
    }
};

PhysicsWorld::PhysicsWorld(Log& log) : impl_(std::make_unique<Impl>(log)) {}

void PhysicsWorld::Add(Joint& joint) {
    impl_->joints.push_back(&joint);
    impl_->structureDirty = true;
}

void PhysicsWorld::Remove(Joint& joint) {
    // Constraints are not matched to their joints, so all of them go; the next Resolve makes those
    // of the remaining joints again.
    impl_->DropConstraints();
    std::erase(impl_->joints, &joint);
    impl_->structureDirty = true;
}

// Constraints go before the bodies they link, and the bodies leave the world before either is
// destroyed.
PhysicsWorld::~PhysicsWorld() {
    impl_->DropConstraints();
    for (auto& [rb, body] : impl_->dynamic) {
        impl_->builder.RemoveFromWorld(*body);
        // The component can outlive this world, so it must not keep a pointer to the freed body.
        const_cast<Rigidbody*>(rb)->body_ = nullptr;
    }
    for (auto& [c, body] : impl_->standalone) impl_->builder.RemoveFromWorld(*body);
}

// Push needs the resolved bodies, and Pull comes before Dispatch so that callbacks see the
// transforms of this step.
void PhysicsWorld::FixedStep(double seconds) {
    const auto began = std::chrono::steady_clock::now();
    Impl& w = *impl_;
    w.Resolve();
    w.poses.Push(w.dynamic, w.standalone);
    const int n = w.tyres.Substeps(w.dynamic);
    const float dt = static_cast<float>(seconds);
    // Splits the step into n equal ticks: 0.02 s with n = 4 gives ticks of 0.005 s. PreTick runs
    // in each, and n must be at least 1 because it divides.
    w.world.stepSimulation(dt, n, dt / static_cast<float>(n));
    w.poses.Pull(w.dynamic);
    w.contacts.Dispatch(w.dispatcher);
    // The measured time includes the callbacks run by Dispatch.
    busySeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// Poses are pushed first, so the ray meets objects where game code has put them since the last
// step. `hit` may be null and stays untouched on a miss.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit* hit, bool hitTriggers) {
    Impl& w = *impl_;
    w.Resolve();
    w.poses.Push(w.dynamic, w.standalone);
    // Normalizing a zero vector would give NaN, so a direction this short counts as a miss.
    if (glm::length(direction) < 1e-6f) return false;
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        int childIndex = -1;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            // For a compound shape Bullet passes the child's index in m_triangleIndex. Bullet
            // reports only hits at least as near as the closest so far, so the last index stored
            // belongs to the final hit.
            childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        }
    };
    const glm::vec3 dir = glm::normalize(direction);
    const btVector3 from = Bt(origin), to = Bt(origin + dir * maxDistance);
    Callback cb(from, to);
    cb.m_collisionFilterGroup = btBroadphaseProxy::DefaultFilter;
    cb.m_collisionFilterMask =
        hitTriggers ? btBroadphaseProxy::AllFilter
                    : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger;
    w.world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    if (hit) {
        auto* body = static_cast<PhysicsBody*>(cb.m_collisionObject->getUserPointer());
        // A rigid body needs the child index to tell its colliders apart; a standalone body has
        // just one.
        hit->collider = body && body->dynamic()
                            ? ContactDispatcher::ColliderOf(cb.m_collisionObject, cb.childIndex)
                            : (body ? body->collider : nullptr);
        hit->point = Glm(cb.m_hitPointWorld);
        hit->normal = Glm(cb.m_hitNormalWorld);
        // The fraction runs from 0 to 1 along the ray: 0.25 with a maxDistance of 40 gives 10.
        hit->distance = maxDistance * static_cast<float>(cb.m_closestHitFraction);
    }
    return true;
}

glm::vec3 PhysicsWorld::gravity() const {
    return Glm(impl_->world.getGravity());
}

void PhysicsWorld::Add(Collider& collider) {
    impl_->colliders.push_back(&collider);
    impl_->structureDirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    Impl& w = *impl_;
    std::erase(w.colliders, &collider);
    // The owner first: a standalone body is freed below.
    if (auto it = w.owner.find(&collider); it != w.owner.end()) {
        PhysicsBody* body = it->second;
        // A rigid body keeps the old shape until the next rebuild, which comes before any
        // contact is read again.
        if (body->dynamic()) {
            std::erase(body->colliders, &collider);
            body->rebuild = true;
        }
        w.owner.erase(it);
    }
    if (auto it = w.standalone.find(&collider); it != w.standalone.end()) {
        w.builder.RemoveFromWorld(*it->second);
        w.standalone.erase(it);
    }
    w.structureDirty = true;
    // Comes last because exit callbacks run game code, which may call back into this world; by now
    // the collider is out of the lists.
    w.contacts.EndPairsOf(collider);
}

// Both lookups can miss for a collider not resolved yet; its first build reads the current shape
// anyway.
void PhysicsWorld::ShapeChanged(Collider& collider) {
    Impl& w = *impl_;
    if (auto it = w.owner.find(&collider); it != w.owner.end()) it->second->rebuild = true;
    if (auto it = w.standalone.find(&collider); it != w.standalone.end())
        it->second->rebuild = true;
    w.structureDirty = true;
}

void PhysicsWorld::Add(Rigidbody& body) {
    impl_->rigidbodies.push_back(&body);
    impl_->structureDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    Impl& w = *impl_;
    w.DropConstraints();  // they may hold this body; Resolve makes the others again
    std::erase(w.rigidbodies, &rb);
    if (auto it = w.dynamic.find(&rb); it != w.dynamic.end()) {
        if (it->second->co) {
            // Keeps the motion readable after the body is gone: the component returns these values
            // while inactive.
            rb.pendingVelocity_ = Glm(it->second->rb()->getLinearVelocity());
            rb.pendingAngularVelocity_ = Glm(it->second->rb()->getAngularVelocity());
        }
        w.builder.RemoveFromWorld(*it->second);
        // The next Resolve gives these colliders a rigid body further up or a standalone object.
        for (Collider* c : it->second->colliders) w.owner.erase(c);
        w.dynamic.erase(it);
    }
    rb.body_ = nullptr;
    w.structureDirty = true;
}

void PhysicsWorld::Add(WheelCollider& wheel) {
    impl_->wheels.push_back(&wheel);
    impl_->structureDirty = true;
    if (Rigidbody* rb = wheel.attachedRigidbody())
        if (auto it = impl_->dynamic.find(rb); it != impl_->dynamic.end())
            it->second->rebuild = true;
}

void PhysicsWorld::Remove(WheelCollider& wheel) {
    std::erase(impl_->wheels, &wheel);
    // The mounts go now, not at the next Resolve, so no body keeps a pointer to a wheel that may
    // be destroyed.
    for (auto& [rb, body] : impl_->dynamic)
        if (std::erase_if(body->wheels, [&](const WheelMount& m) { return m.wheel == &wheel; }))
            body->rebuild = true;
    impl_->structureDirty = true;
}

glm::vec3 PhysicsWorld::Velocity(const Rigidbody& rb) const {
    PhysicsBody* body = impl_->BodyOf(rb);
    return body && body->co ? Glm(body->rb()->getLinearVelocity()) : rb.pendingVelocity_;
}

// Without a Bullet object the value goes to the pending field, which Velocity reads in the same
// case.
void PhysicsWorld::SetVelocity(Rigidbody& rb, const glm::vec3& v) {
    PhysicsBody* body = impl_->BodyOf(rb);
    if (body && body->co) {
        body->rb()->setLinearVelocity(Bt(v));
    } else {
        rb.pendingVelocity_ = v;
    }
}

glm::vec3 PhysicsWorld::AngularVelocity(const Rigidbody& rb) const {
    PhysicsBody* body = impl_->BodyOf(rb);
    return body && body->co ? Glm(body->rb()->getAngularVelocity()) : rb.pendingAngularVelocity_;
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& rb, const glm::vec3& w) {
    PhysicsBody* body = impl_->BodyOf(rb);
    if (body && body->co) {
        body->rb()->setAngularVelocity(Bt(w));
    } else {
        rb.pendingAngularVelocity_ = w;
    }
}

// On a kinematic body or one without a Bullet object the call is dropped, not stored for later.
void PhysicsWorld::AddForce(Rigidbody& rb, const glm::vec3& force, ForceMode mode) {
    PhysicsBody* body = impl_->BodyOf(rb);
    if (!body || !body->co || rb.isKinematic) return;
    btRigidBody* b = body->rb();
    const float mass = std::max(1e-3f, rb.mass);
    switch (mode) {
        case ForceMode::Force:
            // Bullet adds up applied forces, holds them through the ticks of the next step and
            // then clears them.
            b->applyCentralForce(Bt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass again: 2 m/s² on 1500 kg goes in as 3000 N.
            b->applyCentralForce(Bt(force * mass));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(Bt(force));
            break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + Bt(force));
            break;
    }
}

void PhysicsWorld::AddForceAtPosition(Rigidbody& rb, const glm::vec3& force,
                                      const glm::vec3& point) {
    PhysicsBody* body = impl_->BodyOf(rb);
    if (!body || !body->co || rb.isKinematic) return;
    // Bullet expects the lever arm from the centre of mass in world axes, not a world point.
    body->rb()->applyForce(Bt(force), Bt(point) - body->rb()->getCenterOfMassPosition());
}

void PhysicsWorld::AddTorque(Rigidbody& rb, const glm::vec3& torque) {
    PhysicsBody* body = impl_->BodyOf(rb);
    if (body && body->co && !rb.isKinematic) body->rb()->applyTorque(Bt(torque));
}

void PhysicsWorld::SetGravityEnabled(Rigidbody& rb, bool on) {
    PhysicsBody* body = impl_->BodyOf(rb);
    if (!body) return;
    // Stored even without a Bullet object.
    body->gravity = on;
    if (body->co) impl_->builder.ApplyGravityFlag(*body);
}

// Adds the spin's share at the point to the linear velocity: 3 rad/s at an arm of 2 m
// perpendicular to the axis contributes 6 m/s. The fallback leaves spin out.
glm::vec3 PhysicsWorld::PointVelocity(const Rigidbody& rb, const glm::vec3& point) const {
    PhysicsBody* body = impl_->BodyOf(rb);
    if (!body || !body->co) return rb.pendingVelocity_;
    return Glm(
        body->rb()->getVelocityInLocalPoint(Bt(point) - body->rb()->getCenterOfMassPosition()));
}

glm::vec3 PhysicsWorld::WorldCenterOfMass(const Rigidbody& rb) const {
    PhysicsBody* body = impl_->BodyOf(rb);
    if (!body || !body->co) return rb.transform().TransformPoint(rb.centerOfMass);
    return Glm(body->rb()->getCenterOfMassPosition());
}

}  // namespace gf
