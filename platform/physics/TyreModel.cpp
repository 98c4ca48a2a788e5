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
constexpr float kGripFalloff = 1.5f;         // how fast grip falls from its peak as slip grows
constexpr float kAntiLockMinSpeed = 0.5f;    // m/s; below it the anti-lock valve stays open
constexpr int kSlipIterations = 24;          // halvings when solving a slipping tyre's force
constexpr float kTwoPi = 2.0f * static_cast<float>(M_PI);

// Share of the peak grip at a combined slip `s` (1 = the peak): rising to the peak, then falling
// towards the sliding grip.
float Grip(float s, float slidingGrip) {
    if (s <= 1.0f) return s * (2.0f - s);
    return slidingGrip + (1.0f - slidingGrip) * std::exp(-kGripFalloff * (s - 1.0f));
}

// The slip velocity at the end of a sub-step that agrees with the force it leaves: the force
// pulls the slip back by force x giveWay, so slip + force(slip) x giveWay = target.
template <typename Force>
float SolveSlip(const Force& force, float target, float giveWay) {
    float lo = std::min(0.0f, target), hi = std::max(0.0f, target);
    for (int i = 0; i < kSlipIterations; ++i) {
        const float mid = 0.5f * (lo + hi);
        (mid + force(mid) * giveWay > target ? hi : lo) = mid;
    }
    return 0.5f * (lo + hi);
}

// A wheel spin slowed towards rest by a resisting torque, held at rest when it would pass it.
float SpinDown(float omega, float resistTorque, float inertia, float h) {
    const float stop = resistTorque / inertia * h;
    return std::abs(omega) <= stop ? 0.0f : omega - std::copysign(stop, omega);
}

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

    const TyreContact road{load, vf, vs, longMass, sideMass};
    const glm::vec2 f = w.slipTyre.enabled ? SlipTyreForce(w, road, h) : GripTyreForce(w, road, h);
    const glm::vec3 force = up * load + forward * f.x + side * f.y;
    const glm::vec3 at = contact + up * (w.radius * kForceHeight);
    return std::make_pair(Bt(force * h), Bt(at) - com);
}

glm::vec2 TyreModel::GripTyreForce(WheelCollider& w, const TyreContact& road, float h) const {
    const float load = road.load, vf = road.vf, vs = road.vs;
    const float longMass = road.longMass, sideMass = road.sideMass;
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

    float omega = vf / std::max(kMinLeverRadius, w.radius);
    if (w.brakeTorque > 0.0f && usage > 1.0f && std::abs(fx) > 0.0f && w.motorTorque == 0.0f)
        omega = 0.0f;
    if (usage > 1.0f && w.motorTorque != 0.0f)
        omega += std::copysign(std::abs(w.forwardSlip_) * kSlideSpin, w.motorTorque);
    w.rpm_ = RpmOf(omega);
    w.spinAngle_ += omega * h;
    return {fx, fy};
}

glm::vec2 TyreModel::SlipTyreForce(WheelCollider& w, const TyreContact& road, float h) const {
    const SlipTyre& tyre = w.slipTyre;
    const float r = std::max(kMinLeverRadius, w.radius);
    const float inertia = std::max(1e-3f, 0.5f * w.mass * w.radius * w.radius);
    float omega = RadPerSecondOf(w.rpm_);
    const float across = std::max(std::abs(road.vf), std::max(1e-3f, tyre.lowSpeed));
    const float slipVelocity = omega * r - road.vf;
    const float ratio = slipVelocity / across;
    const float tanAngle = road.vs / across;
    const float sy = tanAngle / std::max(1e-3f, std::tan(glm::radians(tyre.peakSlipAngle)));
    const float gripX = road.load * std::max(0.0f, w.forwardFriction.stiffness);
    const float gripY = road.load * std::max(0.0f, w.sidewaysFriction.stiffness);
    // Combined slip: both directions share one grip curve on their joint slip.
    auto combined = [&](float sigma) {
        return sigma / (across * std::max(1e-3f, tyre.peakSlipRatio));
    };
    auto forwardForce = [&](float sigma) {
        const float sx = combined(sigma), s = std::sqrt(sx * sx + sy * sy);
        return s > 1e-6f ? gripX * Grip(s, tyre.slidingGrip) * sx / s : 0.0f;
    };

    // The valves act on the slip at the start of the sub-step.
    w.tractionHeld_ = tyre.tractionSlip > 0.0f && w.motorTorque != 0.0f &&
                      ratio * std::copysign(1.0f, w.motorTorque) > tyre.tractionSlip;
    const float drive = w.tractionHeld_ ? 0.0f : w.motorTorque;
    // The tyre is far stiffer than a sub-step: the forward force is solved for the slip it
    // leaves at the end of the sub-step (the wheel and the body both give way to it).
    const float giveWay = h * (1.0f / road.longMass + r * r / inertia);
    const float sigma = SolveSlip(forwardForce, slipVelocity + h * drive * r / inertia, giveWay);
    const float fx = forwardForce(sigma);
    const float sx = combined(sigma), s = std::sqrt(sx * sx + sy * sy);
    float fy = s > 1e-6f ? -gripY * Grip(s, tyre.slidingGrip) * sy / s : 0.0f;
    const float sideStop = std::abs(road.vs) * road.sideMass / h;
    fy = std::clamp(fy, -sideStop, sideStop);

    // The wheel: motor and the road's push back, then brake and rolling resistance towards rest.
    omega += (drive - fx * r) / inertia * h;
    float brake = w.brakeTorque;
    if (tyre.antiLockSlip > 0.0f && std::abs(road.vf) > kAntiLockMinSpeed &&
        -ratio * std::copysign(1.0f, road.vf) > tyre.antiLockSlip)
        brake = 0.0f;
    omega = SpinDown(omega, brake + tyre.rollingResistance * road.load * r, inertia, h);
    w.rpm_ = RpmOf(omega);
    w.spinAngle_ += omega * h;
    w.forwardSlip_ = ratio;
    w.sidewaysSlip_ = tanAngle;
    return {fx, fy};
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
