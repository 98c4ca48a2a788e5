#include "physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "core/GameObject.h"
#include "core/Ref.h"
#include "physics/Collider.h"
#include "physics/Joint.h"
#include "physics/Rigidbody.h"
#include "physics/Terrain.h"
#include "physics/WheelCollider.h"
#include "services/Log.h"

namespace gf {

// Delivers contact callbacks; a friend of Component so the steps stay protected.
class PhysicsEvents {
  public:
    static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
    static void TriggerStay(Component& c, Collider& other) { c.OnTriggerStay(other); }
    static void TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
    static void CollisionEnter(Component& c, const Collision& k) { c.OnCollisionEnter(k); }
    static void CollisionStay(Component& c, const Collision& k) { c.OnCollisionStay(k); }
    static void CollisionExit(Component& c, const Collision& k) { c.OnCollisionExit(k); }
};

namespace {

btVector3 Bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 Glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion Bt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat Glm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
btTransform Pose(const glm::vec3& p, const glm::quat& r) {
    return btTransform(Bt(r), Bt(p));
}

constexpr float kContactDistance = 0.01f;  // solid contacts within this count as touching
constexpr int kMaxSubsteps = 8;
constexpr float kRollingResistance = 0.02f;  // of the wheel's load
constexpr float kLateralResponse = 0.5f;     // share of the side slip a tyre removes per step

struct WheelMount {
    WheelCollider* wheel;
    glm::vec3 local;  // mount point in the body's root space
};

}  // namespace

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

struct PhysicsWorld::Impl {
    explicit Impl(Log& l) : log(l) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setInternalTickCallback(&Impl::PreTick, this, true);
    }

    Log& log;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<Collider*> colliders;  // active, in registration order
    std::vector<Rigidbody*> rigidbodies;
    std::vector<WheelCollider*> wheels;
    std::vector<Joint*> joints;
    std::vector<std::unique_ptr<btTypedConstraint>>
        constraints;  // one per joint, rebuilt with the bodies
    std::unordered_map<const Rigidbody*, std::unique_ptr<PhysicsBody>> dynamic;
    std::unordered_map<const Collider*, std::unique_ptr<PhysicsBody>> standalone;
    std::unordered_map<const Collider*, PhysicsBody*> owner;
    bool structureDirty = false;

    using Pair = std::pair<Collider*, Collider*>;
    std::set<Pair> triggerPairs;  // (trigger, other)
    struct Contact {
        glm::vec3 point, normal;  // normal from second toward first
    };
    std::map<Pair, Contact> contactPairs;  // (a, b) with a < b

    static void PreTick(btDynamicsWorld* w, btScalar step) {
        static_cast<Impl*>(w->getWorldUserInfo())->StepWheels(static_cast<float>(step));
    }

    // ---- structure ----
    Rigidbody* OwningRigidbody(const Collider& c) const {
        for (const Transform* t = &c.transform(); t; t = t->parent()) {
            for (const auto& comp : t->gameObject().components()) {
                auto* rb = dynamic_cast<Rigidbody*>(comp.get());
                if (rb && this->dynamic.count(rb)) return rb;
            }
        }
        return nullptr;
    }

    std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, PhysicsBody& body) {
        const glm::vec3 s = glm::abs(c.transform().lossyScale());
        const float smax = std::max({s.x, s.y, s.z});
        const ShapeSpec spec = c.Shape();
        if (auto* box = std::get_if<BoxShape>(&spec))
            return std::make_unique<btBoxShape>(
                Bt(glm::max(box->size * s * 0.5f, glm::vec3(1e-3f))));
        if (auto* sphere = std::get_if<SphereShape>(&spec))
            return std::make_unique<btSphereShape>(std::max(1e-3f, sphere->radius * smax));
        if (auto* cap = std::get_if<CapsuleShape>(&spec)) {
            const float r = std::max(1e-3f, cap->radius * std::max(s.x, s.z));
            return std::make_unique<btCapsuleShape>(r,
                                                    std::max(0.0f, cap->height * s.y - 2.0f * r));
        }
        if (auto* hull = std::get_if<ConvexShape>(&spec)) {
            auto shape = std::make_unique<btConvexHullShape>();
            for (const glm::vec3& p : hull->points) shape->addPoint(Bt(p * s), false);
            shape->recalcLocalAabb();
            return shape;
        }
        const auto& field = std::get<HeightfieldShape>(spec);
        if (!field.terrain) {
            log.Error("A terrain collider on '" + c.gameObject().name() + "' has no terrain data.");
            return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        }
        body.terrain = field.terrain;
        const TerrainData& t = *field.terrain;
        auto shape = std::make_unique<btHeightfieldTerrainShape>(
            t.samples(), t.samples(), t.heights().data(), t.minHeight(), t.maxHeight(), 1, false);
        shape->setLocalScaling(btVector3(t.spacing(), 1.0f, t.spacing()));
        // Bullet centres the field between its lowest and highest sample.
        body.shapeOffset.y += 0.5f * (t.minHeight() + t.maxHeight());
        return shape;
    }

    void RemoveFromWorld(PhysicsBody& body) {
        if (!body.co) return;
        if (body.dynamic()) {
            world.removeRigidBody(body.rb());
        } else {
            world.removeCollisionObject(body.co.get());
        }
    }

    void BuildDynamic(PhysicsBody& body) {
        btVector3 linear(0, 0, 0), angular(0, 0, 0);
        Rigidbody& rbc = *body.rigidbody;
        if (body.co) {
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
        for (Collider* c : body.colliders) {
            auto shape = MakeShape(*c, body);
            const glm::vec3 worldCentre = c->transform().TransformPoint(c->center);
            const glm::vec3 local = rootInv * (worldCentre - rootPos) - body.com();
            const glm::quat localRot = rootInv * c->transform().rotation();
            body.compound->addChildShape(Pose(local, localRot), shape.get());
            body.shapes.push_back(std::move(shape));
        }
        body.wheels.clear();
        for (WheelCollider* w : wheels)
            if (w->attachedRigidbody() == body.rigidbody)
                body.wheels.push_back({w, rootInv * (w->transform().position() - rootPos)});

        const float mass = rbc.isKinematic ? 0.0f : std::max(1e-3f, rbc.mass);
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) {
            if (body.compound->getNumChildShapes() > 0) {
                body.compound->calculateLocalInertia(mass, inertia);
            } else {
                inertia = btVector3(mass, mass, mass) * 0.4f;
            }
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body.compound.get(), inertia);
        info.m_linearDamping = 1.0f - std::exp(-std::max(0.0f, rbc.drag));
        info.m_angularDamping = 1.0f - std::exp(-std::max(0.0f, rbc.angularDrag));
        info.m_friction = 0.6f;
        info.m_restitution = 0.1f;
        info.m_startWorldTransform = Pose(rootPos + root.rotation() * body.com(), root.rotation());
        body.co = std::make_unique<btRigidBody>(info);
        btRigidBody* rb = body.rb();
        rb->setUserPointer(&body);
        rb->setActivationState(DISABLE_DEACTIVATION);
        if (rbc.isKinematic)
            rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        const int mask = body.colliders.empty() ? 0 : btBroadphaseProxy::AllFilter;
        world.addRigidBody(rb, body.colliders.empty() ? 0 : btBroadphaseProxy::DefaultFilter, mask);
        ApplyGravityFlag(body);  // after adding: the world sets its gravity on add
        rb->setLinearVelocity(linear);
        rb->setAngularVelocity(angular);
        body.lastPosition = rootPos;
        body.lastRotation = root.rotation();
        body.rebuild = false;
    }

    void ApplyGravityFlag(PhysicsBody& body) {
        btRigidBody* rb = body.rb();
        if (body.gravity) {
            rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb->setGravity(world.getGravity());
        } else {
            rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb->setGravity(btVector3(0, 0, 0));
        }
    }

    void BuildStandalone(PhysicsBody& body) {
        RemoveFromWorld(body);
        body.shapes.clear();
        body.shapeOffset = body.collider->center;
        auto shape = MakeShape(*body.collider, body);
        body.co = std::make_unique<btCollisionObject>();
        body.co->setCollisionShape(shape.get());
        body.shapes.push_back(std::move(shape));
        body.co->setUserPointer(&body);
        const bool heightfield = std::holds_alternative<HeightfieldShape>(body.collider->Shape());
        int flags = heightfield ? btCollisionObject::CF_STATIC_OBJECT
                                : btCollisionObject::CF_KINEMATIC_OBJECT;
        if (body.collider->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body.co->setCollisionFlags(flags);
        body.co->setActivationState(DISABLE_DEACTIVATION);
        SyncStandalone(body, true);
        if (body.collider->isTrigger) {
            world.addCollisionObject(body.co.get(), btBroadphaseProxy::SensorTrigger,
                                     btBroadphaseProxy::DefaultFilter);
        } else {
            world.addCollisionObject(body.co.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^
                                         btBroadphaseProxy::StaticFilter ^
                                         btBroadphaseProxy::SensorTrigger);
        }
        body.rebuild = false;
    }

    void DropConstraints() {
        for (auto& c : constraints) world.removeConstraint(c.get());
        constraints.clear();
    }

    void BuildConstraints() {
        for (Joint* j : joints) {
            Rigidbody* own = j->gameObject().GetComponent<Rigidbody>();
            Rigidbody* other = j->connectedBody.Get();
            if (!own || !other || !own->body_ || !other->body_ || !own->body_->co ||
                !other->body_->co)
                continue;
            PhysicsBody& a = *own->body_;
            PhysicsBody& b = *other->body_;
            const glm::vec3 worldAnchor = j->transform().TransformPoint(j->anchor);
            const btVector3 inA = a.rb()->getCenterOfMassTransform().inverse() * Bt(worldAnchor);
            const btVector3 inB = b.rb()->getCenterOfMassTransform().inverse() * Bt(worldAnchor);
            auto c = std::make_unique<btPoint2PointConstraint>(*a.rb(), *b.rb(), inA, inB);
            world.addConstraint(c.get(), true);
            constraints.push_back(std::move(c));
        }
    }

    void Resolve() {
        if (!structureDirty) return;
        structureDirty = false;
        // Bodies may be rebuilt below; joints are made again on the new ones.
        DropConstraints();
        for (Rigidbody* rb : rigidbodies)
            if (!dynamic.count(rb)) {
                auto body = std::make_unique<PhysicsBody>();
                body->rigidbody = rb;
                body->object = &rb->gameObject();
                body->gravity = rb->useGravity();
                rb->body_ = body.get();
                dynamic.emplace(rb, std::move(body));
            }
        std::unordered_map<PhysicsBody*, std::vector<Collider*>> wanted;
        std::set<Collider*> wantStandalone;
        for (Collider* c : colliders) {
            Rigidbody* rb = c->isTrigger ? nullptr : OwningRigidbody(*c);
            if (rb) {
                wanted[dynamic.at(rb).get()].push_back(c);
            } else {
                wantStandalone.insert(c);
            }
        }
        owner.clear();
        for (auto& [rb, body] : dynamic) {
            auto& list = wanted[body.get()];
            if (list != body->colliders) {
                body->colliders = list;
                body->rebuild = true;
            }
            std::size_t wheelCount = 0;
            for (WheelCollider* w : wheels) wheelCount += w->attachedRigidbody() == rb;
            if (wheelCount != body->wheels.size()) body->rebuild = true;
            if (body->rebuild) BuildDynamic(*body);
            for (Collider* c : body->colliders) owner[c] = body.get();
        }
        for (auto it = standalone.begin(); it != standalone.end();) {
            if (!wantStandalone.count(it->second->collider)) {
                RemoveFromWorld(*it->second);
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
            if (slot->rebuild) BuildStandalone(*slot);
            owner[c] = slot.get();
        }
        BuildConstraints();
    }

    // ---- poses ----
    void SyncStandalone(PhysicsBody& body, bool force) {
        Transform& t = body.object->transform();
        const glm::vec3 p = t.position();
        const glm::quat r = t.rotation();
        if (!force && p == body.lastPosition && r == body.lastRotation) return;
        body.lastPosition = p;
        body.lastRotation = r;
        body.co->setWorldTransform(Pose(t.TransformPoint(body.shapeOffset), r));
        if (!force) world.updateSingleAabb(body.co.get());
    }

    void PushPoses() {
        for (auto& [rb, body] : dynamic) {
            Transform& t = body->object->transform();
            const glm::vec3 p = t.position();
            const glm::quat r = t.rotation();
            if (p == body->lastPosition && r == body->lastRotation && !rb->isKinematic) continue;
            // Moved by game code (or kinematic): teleport, keeping the velocity.
            btTransform pose = Pose(p + r * body->com(), r);
            body->rb()->setWorldTransform(pose);
            body->rb()->setInterpolationWorldTransform(pose);
            body->lastPosition = p;
            body->lastRotation = r;
        }
        for (auto& [c, body] : standalone)
            if (!body->terrain) SyncStandalone(*body, false);
    }

    void PullPoses() {
        for (auto& [rb, body] : dynamic) {
            if (rb->isKinematic) continue;
            const btTransform& pose = body->rb()->getWorldTransform();
            const glm::quat r = glm::normalize(Glm(pose.getRotation()));
            Transform& t = body->object->transform();
            t.SetPosition(Glm(pose.getOrigin()) - r * body->com());
            t.SetRotation(r);
            body->lastPosition = t.position();
            body->lastRotation = t.rotation();
        }
    }

    // ---- wheels ----
    struct RayIgnoring : btCollisionWorld::ClosestRayResultCallback {
        RayIgnoring(const btVector3& from, const btVector3& to, const btCollisionObject* self)
            : ClosestRayResultCallback(from, to), self(self) {
            m_collisionFilterGroup = btBroadphaseProxy::DefaultFilter;
            m_collisionFilterMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != self && ClosestRayResultCallback::needsCollision(proxy);
        }
        const btCollisionObject* self;
    };

    void StepWheels(float h) {
        for (auto& [rbc, body] : dynamic) {
            if (body->wheels.empty() || rbc->isKinematic) continue;
            btRigidBody* rb = body->rb();
            const btTransform& pose = rb->getWorldTransform();
            const glm::quat rot = Glm(pose.getRotation());
            const glm::vec3 origin = Glm(pose.getOrigin()) - rot * body->com();
            const glm::vec3 up = rot * glm::vec3(0, 1, 0);
            const float massShare =
                std::max(1e-3f, rbc->mass) / static_cast<float>(body->wheels.size());
            int grounded = 0;
            for (WheelMount& m : body->wheels) grounded += m.wheel->grounded_;
            // Every wheel reads the same body state; the impulses are applied together after.
            std::vector<std::pair<btVector3, btVector3>> impulses;
            for (WheelMount& m : body->wheels)
                if (auto impulse = StepWheel(*m.wheel, *rb, origin + rot * m.local, rot, up,
                                             massShare, std::max(1, grounded), h))
                    impulses.push_back(*impulse);
            for (const auto& [impulse, at] : impulses) rb->applyImpulse(impulse, at);
        }
    }

    // Updates the wheel's state and returns the impulse of its tyre and spring, and where it
    // acts relative to the centre of mass; nothing when the wheel is in the air.
    std::optional<std::pair<btVector3, btVector3>> StepWheel(WheelCollider& w, btRigidBody& rb,
                                                             const glm::vec3& mount,
                                                             const glm::quat& rot,
                                                             const glm::vec3& up, float massShare,
                                                             int groundedWheels, float h) {
        const float reach = w.suspensionDistance + w.radius;
        const btVector3 from = Bt(mount), to = Bt(mount - up * reach);
        RayIgnoring ray(from, to, &rb);
        world.rayTest(from, to, ray);
        const btVector3 com = rb.getCenterOfMassPosition();
        if (!ray.hasHit()) {
            w.grounded_ = false;
            w.compression_ = 0.0f;
            const float inertia = 0.5f * w.mass * w.radius * w.radius;
            float omega = w.rpm_ * 2.0f * static_cast<float>(M_PI) / 60.0f;
            omega += (w.motorTorque / std::max(1e-3f, inertia)) * h;
            if (w.brakeTorque > 0.0f) omega = 0.0f;
            omega *= 0.99f;
            w.rpm_ = omega * 60.0f / (2.0f * static_cast<float>(M_PI));
            w.spinAngle_ += omega * h;
            return std::nullopt;
        }
        w.grounded_ = true;
        const glm::vec3 contact = Glm(ray.m_hitPointWorld);
        const glm::vec3 normal = glm::normalize(Glm(ray.m_hitNormalWorld));
        const float hitDistance = reach * static_cast<float>(ray.m_closestHitFraction);
        w.compression_ = std::clamp(reach - hitDistance, 0.0f, w.suspensionDistance + w.radius);

        const glm::vec3 pointVel = Glm(rb.getVelocityInLocalPoint(Bt(contact) - com));
        const float springForce = w.spring * w.compression_;
        const float damperForce = -w.damper * glm::dot(pointVel, up);
        const float load = std::max(0.0f, springForce + damperForce);

        // Tyre axes on the ground plane, turned by the steering angle.
        const glm::quat steer = glm::angleAxis(glm::radians(w.steerAngle), glm::vec3(0, 1, 0));
        glm::vec3 forward = rot * steer * glm::vec3(0, 0, 1);
        forward = forward - normal * glm::dot(forward, normal);
        if (glm::length(forward) < 1e-4f) forward = rot * glm::vec3(0, 0, 1);
        forward = glm::normalize(forward);
        const glm::vec3 side = glm::normalize(glm::cross(normal, forward));
        const float vf = glm::dot(pointVel, forward);
        const float vs = glm::dot(pointVel, side);

        // Mass the contact point offers along each tyre axis, shared by the grounded wheels.
        const float share = 1.0f / static_cast<float>(std::max(1, groundedWheels));
        const float sideMass =
            share / std::max(1e-6f, static_cast<float>(
                                        rb.computeImpulseDenominator(Bt(contact), Bt(side))));
        const float longMass =
            share / std::max(1e-6f, static_cast<float>(
                                        rb.computeImpulseDenominator(Bt(contact), Bt(forward))));
        (void)massShare;

        float fx = w.motorTorque / std::max(0.05f, w.radius);
        // Brakes and rolling resistance never push the car backwards.
        const float resist = w.brakeTorque / std::max(0.05f, w.radius) + load * kRollingResistance;
        const float stopForce = std::abs(vf) * longMass / h;
        if (vf > 0.0f) fx -= std::min(resist, stopForce);
        if (vf < 0.0f) fx += std::min(resist, stopForce);
        float fy = -vs * sideMass / h * kLateralResponse;

        // Friction circle: beyond the grip the tyre slides.
        const float maxLong = load * std::max(0.0f, w.forwardFriction.stiffness) * 1.1f;
        const float maxSide = load * std::max(0.0f, w.sidewaysFriction.stiffness) * 1.0f;
        const float ux = maxLong > 0 ? fx / maxLong : 0.0f, uy = maxSide > 0 ? fy / maxSide : 0.0f;
        const float usage = std::sqrt(ux * ux + uy * uy);
        if (usage > 1.0f) {
            fx /= usage;
            fy /= usage;
        }
        w.forwardSlip_ = usage > 1.0f ? std::clamp(ux / usage, -1.0f, 1.0f) : 0.0f;
        w.sidewaysSlip_ = usage > 1.0f ? std::clamp(uy / usage, -1.0f, 1.0f) : 0.0f;

        const glm::vec3 force = up * load + forward * fx + side * fy;
        // Applied a little above the contact, which damps body roll.
        const glm::vec3 at = contact + up * (w.radius * 0.3f);

        float omega = vf / std::max(0.05f, w.radius);
        if (w.brakeTorque > 0.0f && usage > 1.0f && std::abs(fx) > 0.0f && w.motorTorque == 0.0f)
            omega = 0.0f;
        if (usage > 1.0f && w.motorTorque != 0.0f)
            omega += std::copysign(std::abs(w.forwardSlip_) * 10.0f, w.motorTorque);
        w.rpm_ = omega * 60.0f / (2.0f * static_cast<float>(M_PI));
        w.spinAngle_ += omega * h;
        return std::make_pair(Bt(force * h), Bt(at) - com);
    }

    int Substeps() const {
        int n = 1;
        for (auto& [rbc, body] : dynamic)
            for (const WheelMount& m : body->wheels) {
                const float speed = body->co ? body->rb()->getLinearVelocity().length() : 0.0f;
                n = std::max(n, speed < m.wheel->substepThreshold_ ? m.wheel->substepsBelow_
                                                                   : m.wheel->substepsAbove_);
            }
        return std::clamp(n, 1, kMaxSubsteps);
    }

    // ---- contacts ----
    Collider* ColliderOf(const btCollisionObject* co, int index) const {
        auto* body = static_cast<PhysicsBody*>(co->getUserPointer());
        if (!body) return nullptr;
        if (!body->dynamic()) return body->collider;
        if (body->colliders.size() == 1) return body->colliders.front();
        if (index >= 0 && index < static_cast<int>(body->colliders.size()))
            return body->colliders[static_cast<std::size_t>(index)];
        return body->colliders.empty() ? nullptr : body->colliders.front();
    }

    bool HasBody(const btCollisionObject* co) const {
        auto* body = static_cast<PhysicsBody*>(co->getUserPointer());
        return body && body->dynamic();
    }

    void Collect(std::set<Pair>& triggers, std::map<Pair, Contact>& contacts) const {
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* m =
                const_cast<btCollisionDispatcher&>(dispatcher).getManifoldByIndexInternal(i);
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& pt = m->getContactPoint(p);
                Collider* a = ColliderOf(m->getBody0(), pt.m_index0);
                Collider* b = ColliderOf(m->getBody1(), pt.m_index1);
                if (!a || !b || a == b) continue;
                if (a->isTrigger || b->isTrigger) {
                    if (pt.getDistance() >= 0.0f) continue;
                    // Like solid contacts, trigger contacts need a moving body on one side.
                    if (!HasBody(m->getBody0()) && !HasBody(m->getBody1()) &&
                        !a->attachedRigidbody() && !b->attachedRigidbody())
                        continue;
                    if (a->isTrigger) triggers.insert({a, b});
                    if (b->isTrigger) triggers.insert({b, a});
                    continue;
                }
                if (pt.getDistance() > kContactDistance) continue;
                Pair key = a < b ? Pair{a, b} : Pair{b, a};
                glm::vec3 normal = Glm(pt.m_normalWorldOnB);  // points from b toward a
                if (key.first != a) normal = -normal;
                contacts.emplace(key, Contact{Glm(pt.getPositionWorldOnB()), normal});
            }
        }
    }

    struct Event {
        enum class Kind {
            TriggerEnter,
            TriggerStay,
            TriggerExit,
            CollisionEnter,
            CollisionStay,
            CollisionExit
        } kind;
        Ref<Collider> self, other;
        glm::vec3 point{0.0f}, normal{0.0f};
    };

    static bool Receives(const GameObject& o) {
        return o.activeInHierarchy() && !o.IsDestroyPending();
    }

    // Components on the collider's object, and on its body's object when that is another one.
    static std::vector<GameObject*> Receivers(Collider& c) {
        std::vector<GameObject*> out{&c.gameObject()};
        if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
            out.push_back(&rb->gameObject());
        return out;
    }

    static void Deliver(const Event& e) {
        Collider* self = e.self.Get();
        Collider* other = e.other.Get();
        if (!self || !other) return;
        Collision info;
        info.collider = other;
        info.gameObject = &other->gameObject();
        info.rigidbody = other->attachedRigidbody();
        info.point = e.point;
        info.normal = e.normal;
        if (info.rigidbody || self->attachedRigidbody()) {
            const glm::vec3 mine = self->attachedRigidbody()
                                       ? self->attachedRigidbody()->GetPointVelocity(e.point)
                                       : glm::vec3(0);
            const glm::vec3 theirs =
                info.rigidbody ? info.rigidbody->GetPointVelocity(e.point) : glm::vec3(0);
            info.relativeVelocity = theirs - mine;
        }
        for (GameObject* target : Receivers(*self)) {
            if (!Receives(*target)) continue;
            auto& comps = target->components();
            for (std::size_t i = 0; i < comps.size(); ++i) {
                Component& c = *comps[i];
                if (c.IsDestroyPending()) continue;
                switch (e.kind) {
                    case Event::Kind::TriggerEnter:
                        PhysicsEvents::TriggerEnter(c, *other);
                        break;
                    case Event::Kind::TriggerStay:
                        PhysicsEvents::TriggerStay(c, *other);
                        break;
                    case Event::Kind::TriggerExit:
                        PhysicsEvents::TriggerExit(c, *other);
                        break;
                    case Event::Kind::CollisionEnter:
                        PhysicsEvents::CollisionEnter(c, info);
                        break;
                    case Event::Kind::CollisionStay:
                        PhysicsEvents::CollisionStay(c, info);
                        break;
                    case Event::Kind::CollisionExit:
                        PhysicsEvents::CollisionExit(c, info);
                        break;
                }
                if (!e.self.Get() || !e.other.Get() || !Receives(*target)) break;
            }
        }
    }

    void Dispatch() {
        std::set<Pair> triggers;
        std::map<Pair, Contact> contacts;
        Collect(triggers, contacts);
        using K = Event::Kind;
        std::vector<Event> events;
        auto add = [&](K kind, Collider* self, Collider* other, const Contact* c = nullptr,
                       bool flip = false) {
            Event e{kind, self, other};
            if (c) {
                e.point = c->point;
                e.normal = flip ? -c->normal : c->normal;
            }
            events.push_back(std::move(e));
        };
        for (const Pair& p : triggers) {
            const K kind = triggerPairs.count(p) ? K::TriggerStay : K::TriggerEnter;
            add(kind, p.first, p.second);
            if (!p.second->isTrigger) add(kind, p.second, p.first);
        }
        for (const Pair& p : triggerPairs)
            if (!triggers.count(p)) {
                add(K::TriggerExit, p.first, p.second);
                if (!p.second->isTrigger) add(K::TriggerExit, p.second, p.first);
            }
        for (const auto& [p, c] : contacts) {
            const K kind = contactPairs.count(p) ? K::CollisionStay : K::CollisionEnter;
            add(kind, p.first, p.second, &c);
            add(kind, p.second, p.first, &c, true);
        }
        for (const auto& [p, c] : contactPairs)
            if (!contacts.count(p)) {
                add(K::CollisionExit, p.first, p.second, &c);
                add(K::CollisionExit, p.second, p.first, &c, true);
            }
        triggerPairs = std::move(triggers);
        contactPairs = std::move(contacts);
        // Enter, stay, exit, in that order.
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
            auto rank = [](K k) {
                return k == K::TriggerEnter || k == K::CollisionEnter ? 0
                       : k == K::TriggerStay || k == K::CollisionStay ? 1
                                                                      : 2;
            };
            return rank(a.kind) < rank(b.kind);
        });
        for (const Event& e : events) Deliver(e);
    }

    // The pairs a leaving collider was part of end now; the other side hears the exit.
    void EndPairsOf(Collider& gone) {
        std::vector<Event> events;
        for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
            if (it->first == &gone || it->second == &gone) {
                Collider* other = it->first == &gone ? it->second : it->first;
                events.push_back({Event::Kind::TriggerExit, other, &gone});
                it = triggerPairs.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = contactPairs.begin(); it != contactPairs.end();) {
            if (it->first.first == &gone || it->first.second == &gone) {
                Collider* other = it->first.first == &gone ? it->first.second : it->first.first;
                events.push_back({Event::Kind::CollisionExit, other, &gone, it->second.point,
                                  it->second.normal});
                it = contactPairs.erase(it);
            } else {
                ++it;
            }
        }
        for (const Event& e : events) Deliver(e);
    }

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
    impl_->DropConstraints();
    std::erase(impl_->joints, &joint);
    impl_->structureDirty = true;
}

PhysicsWorld::~PhysicsWorld() {
    impl_->DropConstraints();
    for (auto& [rb, body] : impl_->dynamic) {
        impl_->RemoveFromWorld(*body);
        const_cast<Rigidbody*>(rb)->body_ = nullptr;
    }
    for (auto& [c, body] : impl_->standalone) impl_->RemoveFromWorld(*body);
}

void PhysicsWorld::FixedStep(double seconds) {
    const auto began = std::chrono::steady_clock::now();
    Impl& w = *impl_;
    w.Resolve();
    w.PushPoses();
    const int n = w.Substeps();
    const float dt = static_cast<float>(seconds);
    w.world.stepSimulation(dt, n, dt / static_cast<float>(n));
    w.PullPoses();
    w.Dispatch();
    busySeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit* hit, bool hitTriggers) {
    Impl& w = *impl_;
    w.Resolve();
    w.PushPoses();
    if (glm::length(direction) < 1e-6f) return false;
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        int childIndex = -1;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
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
        hit->collider = body && body->dynamic() ? w.ColliderOf(cb.m_collisionObject, cb.childIndex)
                                                : (body ? body->collider : nullptr);
        hit->point = Glm(cb.m_hitPointWorld);
        hit->normal = Glm(cb.m_hitNormalWorld);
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
        w.RemoveFromWorld(*it->second);
        w.standalone.erase(it);
    }
    w.structureDirty = true;
    w.EndPairsOf(collider);
}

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
            rb.pendingVelocity_ = Glm(it->second->rb()->getLinearVelocity());
            rb.pendingAngularVelocity_ = Glm(it->second->rb()->getAngularVelocity());
        }
        w.RemoveFromWorld(*it->second);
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
    for (auto& [rb, body] : impl_->dynamic)
        if (std::erase_if(body->wheels, [&](const WheelMount& m) { return m.wheel == &wheel; }))
            body->rebuild = true;
    impl_->structureDirty = true;
}

glm::vec3 PhysicsWorld::Velocity(const Rigidbody& rb) const {
    PhysicsBody* body = impl_->BodyOf(rb);
    return body && body->co ? Glm(body->rb()->getLinearVelocity()) : rb.pendingVelocity_;
}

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

void PhysicsWorld::AddForce(Rigidbody& rb, const glm::vec3& force, ForceMode mode) {
    PhysicsBody* body = impl_->BodyOf(rb);
    if (!body || !body->co || rb.isKinematic) return;
    btRigidBody* b = body->rb();
    const float mass = std::max(1e-3f, rb.mass);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(Bt(force));
            break;
        case ForceMode::Acceleration:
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
    body->rb()->applyForce(Bt(force), Bt(point) - body->rb()->getCenterOfMassPosition());
}

void PhysicsWorld::AddTorque(Rigidbody& rb, const glm::vec3& torque) {
    PhysicsBody* body = impl_->BodyOf(rb);
    if (body && body->co && !rb.isKinematic) body->rb()->applyTorque(Bt(torque));
}

void PhysicsWorld::SetGravityEnabled(Rigidbody& rb, bool on) {
    PhysicsBody* body = impl_->BodyOf(rb);
    if (!body) return;
    body->gravity = on;
    if (body->co) impl_->ApplyGravityFlag(*body);
}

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
