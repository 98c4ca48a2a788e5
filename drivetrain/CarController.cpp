/*
 * Runs one car per fixed step: the parts' Main calls first, then speed and direction from the
 * rigidbody, then the torque split over axles and wheels, and last steering, drive and brakes
 * written to the wheel colliders. The axle and wheel records carry values between these stages, so
 * their order is fixed. Park puts the car into a braked state outside that cycle.
 */
#include "drivetrain/CarController.h"

#include <cmath>

#include "audio/AudioSource.h"
#include "core/GameObject.h"
#include "engine/Engine.h"
#include "physics/Rigidbody.h"
#include "physics/WheelCollider.h"
#include "services/FrameClock.h"

namespace gf::drivetrain {

namespace {
constexpr float kRpmToSurface = 0.10472f;  // 2π / 60
constexpr float kAirDensity = 1.2f;        // kg per cubic metre

float Rpm(const WheelInfo& w) {
    return w.collider ? w.collider->rpm() : 0.0f;
}
bool Grounded(const WheelInfo& w) {
    return w.collider && w.collider->isGrounded();
}
}  // namespace

// Shares T among the enabled entries, giving less to those that spin faster. With 100 and 300 rpm
// and T of 400, the weights are 0.75 and 0.25 and the shares 300 and 100. It overwrites rpms with
// absolute values, and enabled needs an entry for each of them.
std::vector<float> CarController::TorqueSplit(const std::vector<bool>& enabled,
                                              std::vector<float>& rpms, float T) {
    std::vector<float> out(rpms.size(), 0.0f);
    int n = 0;
    bool standing = false;
    float sum = 0.0f;
    for (std::size_t i = 0; i < rpms.size(); ++i) {
        rpms[i] = std::abs(rpms[i]);
        if (!enabled[i]) continue;
        ++n;
        standing = standing || rpms[i] < 1.0f;
        sum += rpms[i];
    }
    if (n == 0) return out;
    // An even split covers the cases the weights can't: a single entry would get weight 1 - 1 = 0,
    // and wheels at rest could make the sum zero.
    if (n == 1 || standing) {
        for (std::size_t i = 0; i < rpms.size(); ++i)
            if (enabled[i]) out[i] = T / static_cast<float>(n);
        return out;
    }
    // The weights add up to n - 1, for three axles 2, so dividing by their total makes the shares
    // add up to T again.
    float weights = 0.0f;
    for (std::size_t i = 0; i < rpms.size(); ++i)
        if (enabled[i]) weights += 1.0f - rpms[i] / sum;
    for (std::size_t i = 0; i < rpms.size(); ++i)
        if (enabled[i]) out[i] = (1.0f - rpms[i] / sum) / weights * T;
    return out;
}

// Compares the tyre's surface speed with the car's. At 10 m/s the limit is 18 m/s, which a wheel
// of radius 0.35 passes at about 491 rpm. The added 3 lets a wheel turn a little while the car
// stands. The result is also kept in wheel.slip, which tractionCut reads.
bool CarController::DetectWheelSlip(WheelInfo& wheel, float speed) {
    const float r = wheel.collider ? wheel.collider->radius : 0.0f;
    const float v = std::abs(r * Rpm(wheel) * kRpmToSurface);
    wheel.slip = v > 1.5f * speed + 3.0f;
    return wheel.slip;
}

// Besides counting, this sets the substeps of every wheel collider, on undriven axles too.
int CarController::countPoweredAxles() {
    int powered = 0;
    for (AxleInfo& a : axleInfos) {
        for (WheelInfo* w : {&a.leftWheel, &a.rightWheel})
            if (WheelCollider* c = w->collider.Get()) c->ConfigureVehicleSubsteps(5.0f, 20, 20);
        powered += a.motor;
    }
    return powered;
}

void CarController::UpdateWheel(WheelInfo& wheel) {
    WheelCollider* c = wheel.collider.Get();
    GameObject* visual = wheel.visual.Get();
    // A wheel without a collider or a visual is left as it is.
    if (!c || !visual) return;
    glm::vec3 p;
    glm::quat q;
    c->GetWorldPose(p, q);
    visual->transform().SetPosition(p);
    visual->transform().SetRotation(q);
}

// Drag opposes the motion and grows with the square of the speed: with a dragArea of 0.7, 20 m/s
// gives 0.5 * 1.2 * 0.7 * 400 = 168 N.
void CarController::ApplyAirDrag(Rigidbody& body, float dragArea) {
    const glm::vec3 v = body.velocity();
    body.AddForce(-0.5f * kAirDensity * dragArea * glm::length(v) * v, ForceMode::Force);
}

void CarController::UpdateWheelVisuals(std::vector<AxleInfo>& axles) {
    for (AxleInfo& a : axles) {
        UpdateWheel(a.leftWheel);
        UpdateWheel(a.rightWheel);
    }
}

// With awd the torque is split by rpm twice, first between driven axles and then between the
// wheels of each. Otherwise driven axles get equal parts and each wheel half of its axle's, with
// no look at rpm or ground contact: 600 over two axles is 150 a wheel.
void CarController::DistributeTorque() {
    if (awd) {
        std::vector<bool> enabled;
        std::vector<float> rpms;
        for (const AxleInfo& a : axleInfos) {
            enabled.push_back(a.motor);
            rpms.push_back(a.axleRpm);
        }
        const auto shares = TorqueSplit(enabled, rpms, maxAvailableTorque);
        for (std::size_t i = 0; i < axleInfos.size(); ++i)
            if (axleInfos[i].motor) axleInfos[i].torque = shares[i];
        debTorque = 0.0f;
        for (AxleInfo& a : axleInfos) {
            // The right wheel goes in first, so wheel[0] is its share and wheel[1] the left one's.
            std::vector<float> wheelRpms{Rpm(a.rightWheel), Rpm(a.leftWheel)};
            const auto wheel = TorqueSplit({true, true}, wheelRpms, a.torque);
            // An airborne wheel's share is lost, not handed to the other wheel.
            a.rightWheel.torque = Grounded(a.rightWheel) ? wheel[0] : 0.0f;
            a.leftWheel.torque = Grounded(a.leftWheel) ? wheel[1] : 0.0f;
            debTorque += a.torque;
        }
    } else {
        for (AxleInfo& a : axleInfos)
            if (a.motor && motorAxleCount > 0) {
                a.torque = maxAvailableTorque / static_cast<float>(motorAxleCount);
                a.leftWheel.torque = a.rightWheel.torque = a.torque * 0.5f;
            }
    }
}

void CarController::SteerDriveAndBrake(AxleInfo& a, float steerAngle) {
    WheelCollider* left = a.leftWheel.collider.Get();
    WheelCollider* right = a.rightWheel.collider.Get();
    if (a.steering) {
        if (left) left->steerAngle = steerAngle * a.steerCoeff;
        if (right) right->steerAngle = steerAngle * a.steerCoeff;
    }
    if (a.motor) {
        if (left) left->motorTorque = a.leftWheel.torque;
        if (right) right->motorTorque = a.rightWheel.torque;
    } else {
        // Clearing these keeps an axle that doesn't drive from passing on an old torque.
        a.torque = 0.0f;
        if (left) left->motorTorque = 0.0f;
        if (right) right->motorTorque = 0.0f;
    }
    // Pushing against the motion brakes instead of driving.
    if (std::abs(inputs.yAxis) > 0.2f && inputs.direction != direction && speed > 0.2f) {
        // The test reads nothing of the axle, so it holds for all axles or none, and they brake
        // alike.
        brake = true;
        brakeTorque = maxBrakeTorque;
    }
    // Anti-lock works in each wheel's own step: its valve lets go past the slip limit.
    a.leftWheel.brakeTorque = a.rightWheel.brakeTorque = brake ? brakeTorque * 0.25f : 0.0f;
    for (WheelCollider* c : {left, right})
        if (c) {
            // A limit of zero is what the tyre gets while the aid is switched off.
            c->slipTyre.antiLockSlip = abs ? kAntiLockSlip : 0.0f;
            c->slipTyre.tractionSlip = tractionControl ? kTractionSlip : 0.0f;
        }
    // Each wheel takes a quarter of the brake torque: 2000 becomes 500.
    if (left) left->brakeTorque = a.leftWheel.brakeTorque;
    if (right) right->brakeTorque = a.rightWheel.brakeTorque;
}

void CarController::FixedUpdate() {
    const float dt = static_cast<float>(gameEngine().time().fixedDeltaTime());
    // These run before the speed, slip and axle rpm are worked out below, so what they find there
    // is from the step before. The inputs come last of them, so torque and steering below use this
    // step's values.
    transmission.Main(*this, dt);
    engine.Main(*this, dt);
    sound.Main(*this, dt);
    lights.Main(*this);
    smoke.Main(*this);
    inputs.Main(*this);
    motorAxleCount = countPoweredAxles();
    previousSpeed = speed;
    if (Rigidbody* rb = gameObject().GetComponent<Rigidbody>()) {
        // Turning the world velocity into the car's own axes makes z the forward speed, and its
        // sign tells forward from reverse.
        const glm::vec3 local = glm::inverse(transform().rotation()) * rb->velocity();
        velocity = local.z;
        ApplyAirDrag(*rb, dragArea);
    }
    // Standing still counts as forward.
    direction = velocity < 0.0f ? -1 : 1;
    speed = std::abs(velocity);
    // Gear 0 flips the sign of the input, so a yAxis of -1 counts as +1 there.
    maxAvailableTorque =
        transmission.toWheelTorque * (transmission.gear == 0 ? -inputs.yAxis : inputs.yAxis);
    // Steering narrows with speed: 40 degrees at speed 50 and a sensitivity of 1 becomes 40 / 1.5,
    // about 26.7.
    const float steerAngle =
        maxSteeringAngle / ((speed / 100.0f) * speedSensitiveSteering + 1.0f) * inputs.xAxis;
    for (AxleInfo& a : axleInfos)
        a.axleRpm = (std::abs(Rpm(a.leftWheel)) + std::abs(Rpm(a.rightWheel))) * 0.5f;
    DistributeTorque();
    // Slip is checked after the split, so a spinning wheel's share can be taken away, and before
    // the torque reaches the colliders. DetectWheelSlip stands first in the condition, so the slip
    // flags stay current with traction control off.
    wheelSlip = false;
    for (AxleInfo& a : axleInfos)
        for (WheelInfo* w : {&a.leftWheel, &a.rightWheel})
            if (DetectWheelSlip(*w, speed) && tractionControl) w->torque = 0.0f;
    for (const AxleInfo& a : axleInfos)
        wheelSlip = wheelSlip || a.leftWheel.slip || a.rightWheel.slip;
    for (AxleInfo& a : axleInfos) SteerDriveAndBrake(a, steerAngle);
    UpdateWheelVisuals(axleInfos);
}

// True while a driven wheel slips or its collider holds traction back. Wheels on undriven axles
// don't count, and with traction control off the answer is false.
bool CarController::tractionCut() const {
    if (!tractionControl) return false;
    for (const AxleInfo& a : axleInfos)
        for (const WheelInfo* w : {&a.leftWheel, &a.rightWheel})
            if (a.motor && (w->slip || (w->collider && w->collider->tractionHeld()))) return true;
    return false;
}

void CarController::OnDisable() {
    Park();
}

// Writes straight to the colliders as well as the records, because a disabled car gets no
// FixedUpdate to carry the values over. The brakes stay on at full torque, a quarter to each
// wheel.
void CarController::Park() {
    inputs.xAxis = inputs.yAxis = 0.0f;
    inputs.direction = 0;
    maxAvailableTorque = 0.0f;
    // Its sound steps stop with it; the whistle falls silent (the switcher mutes the motor).
    if (AudioSource* whistle = sound.turbineSound.Get()) whistle->volume = 0.0f;
    brake = true;
    brakeTorque = maxBrakeTorque;
    for (AxleInfo& a : axleInfos) {
        a.torque = 0.0f;
        for (WheelInfo* w : {&a.leftWheel, &a.rightWheel}) {
            w->torque = 0.0f;
            w->brakeTorque = maxBrakeTorque * 0.25f;
            if (WheelCollider* c = w->collider.Get()) {
                c->motorTorque = 0.0f;
                c->steerAngle = 0.0f;
                c->brakeTorque = w->brakeTorque;
            }
        }
    }
}

}  // namespace gf::drivetrain
