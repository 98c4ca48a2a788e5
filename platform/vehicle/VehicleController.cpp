/*
 * Turns a drive input into motor torque, brake torque and steering angle on the wheels at each
 * fixed step. The input comes from the external override when one is set, otherwise from the
 * player's axes, and is kept for others to read. Mass and grip reach the physics once, in Awake,
 * while the other tuning values are read at every step.
 */
#include "vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "input/Input.h"
#include "physics/Rigidbody.h"
#include "physics/WheelCollider.h"
#include "vehicle/VehicleSettings.h"

namespace gf {

// Skips wheels that are not set. The flag passed to `fn` is true for the front pair, told by which
// member is being visited.
void VehicleController::ForEachWheel(auto&& fn) const {
    for (const Ref<WheelCollider>* w : {&frontLeft, &frontRight, &rearLeft, &rearRight})
        if (WheelCollider* wheel = w->Get()) fn(*wheel, w == &frontLeft || w == &frontRight);
}

// The tuning and the wheel references must be filled in before this runs, as mass and grip are not
// applied again later.
void VehicleController::Awake() {
    body_ = gameObject().GetComponent<Rigidbody>();
    if (Rigidbody* rb = body_.Get()) rb->mass = tuning.mass;
    ForEachWheel([&](WheelCollider& w, bool) {
        w.sidewaysFriction.stiffness = tuning.grip;
        w.forwardFriction.stiffness = tuning.grip;
        w.ConfigureVehicleSubsteps(5.0f, 1, 1);
    });
}

float VehicleController::forwardSpeed() const {
    Rigidbody* rb = body_.Get();
    return rb ? glm::dot(rb->velocity(), transform().forward()) : 0.0f;
}

DriveInput VehicleController::ReadPlayerInput() const {
    Input& in = engine().input();
    const VehicleSettings& settings = engine().vehicleSettings();
    DriveInput d;
    d.throttle = in.GetAxis("Vertical");
    float steer = in.GetAxis("Horizontal");
    // A tilt of 0.5 already gives full steering. The sources add up and the sum is clamped, so 0.8
    // from the axis plus 0.6 from tilt gives 1.
    if (settings.useAccelerometer) steer += std::clamp(in.tilt().x * 2.0f, -1.0f, 1.0f);
    if (settings.useSteeringWheel) steer += in.GetAxis("SteeringWheel");
    d.steering = std::clamp(steer, -1.0f, 1.0f);
    d.handbrake = in.GetKey(Key::Space);
    return d;
}

void VehicleController::FixedUpdate() {
    input_ = external_ ? *external_ : ReadPlayerInput();
    Apply(input_);
}

void VehicleController::Apply(const DriveInput& in) {
    const float speed = forwardSpeed();
    // Throttle against the direction of travel brakes first, then drives the other way.
    float drive = in.throttle;
    float brake = 0.0f;
    // At 10 m/s a throttle of -1 brakes fully with no drive; once speed is down to 1 m/s the same
    // throttle drives backward.
    if ((in.throttle < 0.0f && speed > 1.0f) || (in.throttle > 0.0f && speed < -1.0f)) {
        brake = std::abs(in.throttle);
        drive = 0.0f;
    }
    // Cuts only the motor, in either direction; braking chosen above still applies.
    if (std::abs(speed) > tuning.topSpeed) drive = 0.0f;
    const float reverseLimit = in.throttle < 0.0f ? 0.5f : 1.0f;
    // Less steering lock at speed keeps fast cornering sane.
    const float lock = tuning.steeringLock / (1.0f + std::abs(speed) / 18.0f);
    const int driven = (tuning.rearWheelDrive ? 2 : 0) + (tuning.frontWheelDrive ? 2 : 0);
    ForEachWheel([&](WheelCollider& w, bool front) {
        const bool powered = front ? tuning.frontWheelDrive : tuning.rearWheelDrive;
        w.motorTorque = powered && driven > 0 ? drive * reverseLimit * tuning.motorTorque : 0.0f;
        w.brakeTorque = brake * tuning.brakeTorque;
        // Replaces the pedal's brake torque on the rear wheels instead of adding to it: 4500 with
        // the default tuning.
        if (in.handbrake && !front) w.brakeTorque = tuning.brakeTorque * 1.5f;
        w.steerAngle = front ? in.steering * lock : 0.0f;
    });
    if (Rigidbody* rb = body_.Get()) {
        // A little downforce grows with speed and keeps the car on the hills.
        rb->AddForce(-transform().up() * (speed * speed * 2.0f), ForceMode::Force);
    }
}

// Clearing the input makes lastInput() report idle controls. The external input is kept, so it
// takes over again at the next fixed step.
void VehicleController::OnDisable() {
    input_ = {};
    ForEachWheel([](WheelCollider& w, bool) {
        w.motorTorque = 0.0f;
        w.brakeTorque = 0.0f;
        w.steerAngle = 0.0f;
    });
}

}  // namespace gf
