#include "physics/TyreModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "physics/BulletMath.h"
#include "physics/Rigidbody.h"
#include "physics/WheelCollider.h"

namespace gf {

namespace {

constexpr int kMaxSubsteps = 8;
constexpr float kRollingResistance = 0.02f;  // of the wheel's load
constexpr float kLateralResponse = 0.5f;     // share of the side slip a tyre removes per step
constexpr float kLongitudinalGrip = 1.1f;    // forward grip, of the load times the stiffness
constexpr float kLateralGrip = 1.0f;         // sideways grip, likewise
constexpr float kAirborneSpinKept = 0.99f;   // share of an airborne wheel's spin kept per step
constexpr float kSlideSpin = 10.0f;          // rad/s a driven, sliding wheel spins ahead
constexpr float kMinLeverRadius = 0.05f;     // metres; keeps torque / radius finite
constexpr float kForceHeight = 0.3f;         // of the radius above the contact; damps body roll
constexpr float kTwoPi = 2.0f * static_cast<float>(M_PI);

float RpmOf(float radPerSecond) {
    return radPerSecond * 60.0f / kTwoPi;
}
float RadPerSecondOf(float rpm) {
    return rpm * 2.0f * static_cast<float>(M_PI) / 60.0f;
}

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

}  // namespace

void TyreModel::StepWheels(DynamicBodies& dynamic, float h) {
    for (auto& [rbc, body] : dynamic) {
        if (body->wheels.empty() || rbc->isKinematic) continue;
        btRigidBody* rb = body->rb();
        const btTransform& pose = rb->getWorldTransform();
        const glm::quat rot = Glm(pose.getRotation());
        const glm::vec3 origin = Glm(pose.getOrigin()) - rot * body->com();
        const glm::vec3 up = rot * glm::vec3(0, 1, 0);
        int grounded = 0;
        for (WheelMount& m : body->wheels) grounded += m.wheel->grounded_;
        // Every wheel reads the same body state; the impulses are applied together after.
        std::vector<std::pair<btVector3, btVector3>> impulses;
        for (WheelMount& m : body->wheels)
            if (auto impulse = StepWheel(*m.wheel, *rb, origin + rot * m.local, rot, up,
                                         std::max(1, grounded), h))
                impulses.push_back(*impulse);
        for (const auto& [impulse, at] : impulses) rb->applyImpulse(impulse, at);
    }
}

void TyreModel::SpinInTheAir(WheelCollider& w, float h) const {
    const float inertia = 0.5f * w.mass * w.radius * w.radius;
    float omega = RadPerSecondOf(w.rpm_);
    omega += (w.motorTorque / std::max(1e-3f, inertia)) * h;
    if (w.brakeTorque > 0.0f) omega = 0.0f;
    omega *= kAirborneSpinKept;
    w.rpm_ = RpmOf(omega);
    w.spinAngle_ += omega * h;
}

std::optional<std::pair<btVector3, btVector3>> TyreModel::StepWheel(
    WheelCollider& w, btRigidBody& rb, const glm::vec3& mount, const glm::quat& rot,
    const glm::vec3& up, int groundedWheels, float h) {
    const float reach = w.suspensionDistance + w.radius;
    const btVector3 from = Bt(mount), to = Bt(mount - up * reach);
    RayIgnoring ray(from, to, &rb);
    world_.rayTest(from, to, ray);
    const btVector3 com = rb.getCenterOfMassPosition();
    if (!ray.hasHit()) {
        w.grounded_ = false;
        w.compression_ = 0.0f;
        SpinInTheAir(w, h);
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
        share /
        std::max(1e-6f, static_cast<float>(rb.computeImpulseDenominator(Bt(contact), Bt(side))));
    const float longMass =
        share /
        std::max(1e-6f, static_cast<float>(rb.computeImpulseDenominator(Bt(contact), Bt(forward))));

    float fx = w.motorTorque / std::max(kMinLeverRadius, w.radius);
    // Brakes and rolling resistance never push the car backwards.
    const float resist =
        w.brakeTorque / std::max(kMinLeverRadius, w.radius) + load * kRollingResistance;
    const float stopForce = std::abs(vf) * longMass / h;
    if (vf > 0.0f) fx -= std::min(resist, stopForce);
    if (vf < 0.0f) fx += std::min(resist, stopForce);
    float fy = -vs * sideMass / h * kLateralResponse;

    // Friction circle: beyond the grip the tyre slides.
    const float maxLong = load * std::max(0.0f, w.forwardFriction.stiffness) * kLongitudinalGrip;
    const float maxSide = load * std::max(0.0f, w.sidewaysFriction.stiffness) * kLateralGrip;
    const float ux = maxLong > 0 ? fx / maxLong : 0.0f, uy = maxSide > 0 ? fy / maxSide : 0.0f;
    const float usage = std::sqrt(ux * ux + uy * uy);
    if (usage > 1.0f) {
        fx /= usage;
        fy /= usage;
    }
    w.forwardSlip_ = usage > 1.0f ? std::clamp(ux / usage, -1.0f, 1.0f) : 0.0f;
    w.sidewaysSlip_ = usage > 1.0f ? std::clamp(uy / usage, -1.0f, 1.0f) : 0.0f;

    const glm::vec3 force = up * load + forward * fx + side * fy;
    const glm::vec3 at = contact + up * (w.radius * kForceHeight);

    float omega = vf / std::max(kMinLeverRadius, w.radius);
    if (w.brakeTorque > 0.0f && usage > 1.0f && std::abs(fx) > 0.0f && w.motorTorque == 0.0f)
        omega = 0.0f;
    if (usage > 1.0f && w.motorTorque != 0.0f)
        omega += std::copysign(std::abs(w.forwardSlip_) * kSlideSpin, w.motorTorque);
    w.rpm_ = RpmOf(omega);
    w.spinAngle_ += omega * h;
    return std::make_pair(Bt(force * h), Bt(at) - com);
}

int TyreModel::Substeps(const DynamicBodies& dynamic) const {
    int n = 1;
    for (auto& [rbc, body] : dynamic)
        for (const WheelMount& m : body->wheels) {
            const float speed = body->co ? body->rb()->getLinearVelocity().length() : 0.0f;
            n = std::max(n, speed < m.wheel->substepThreshold_ ? m.wheel->substepsBelow_
                                                               : m.wheel->substepsAbove_);
        }
    return std::clamp(n, 1, kMaxSubsteps);
}

}  // namespace gf
