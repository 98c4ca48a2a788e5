#pragma once

#include <optional>

#include "core/Component.h"
#include "core/Ref.h"

namespace gf {

class Rigidbody;
class WheelCollider;

// Tuning of one vehicle, set by its template.
struct VehicleTuning {
    float mass = 1200.0f;         // kg
    float motorTorque = 1600.0f;  // newton-metres per driven wheel at full throttle
    float brakeTorque = 3000.0f;  // newton-metres per wheel
    float topSpeed = 38.0f;       // metres per second
    float grip = 1.2f;            // tyre friction, 1 = ordinary road tyre
    float steeringLock = 32.0f;   // degrees at standstill
    bool rearWheelDrive = true;
    bool frontWheelDrive = false;
};

// What the controls ask for this frame: throttle -1..1 (negative brakes, then reverses),
// steering -1..1, handbrake.
struct DriveInput {
    float throttle = 0.0f;
    float steering = 0.0f;
    bool handbrake = false;
};

// Drives a four-wheeled car from the player's controls. Switched off (disabled), the car no
// longer answers them: the motor, steering and brakes are released.
class VehicleController : public Component {
  public:
    VehicleTuning tuning;
    Ref<WheelCollider> frontLeft, frontRight, rearLeft, rearRight;

    // Controls from elsewhere (autopilot, tests) replace the player's while set.
    void SetExternalInput(std::optional<DriveInput> input) { external_ = input; }
    const DriveInput& lastInput() const { return input_; }
    float forwardSpeed() const;  // metres per second along the car
    Rigidbody* body() const { return body_.Get(); }

  protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;

  private:
    DriveInput ReadPlayerInput() const;
    void Apply(const DriveInput& input);
    void ForEachWheel(auto&& fn) const;

    Ref<Rigidbody> body_;
    std::optional<DriveInput> external_;
    DriveInput input_;
};

}  // namespace gf
