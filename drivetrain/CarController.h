#pragma once

#include <vector>

#include "core/Component.h"
#include "drivetrain/AxleInfo.h"
#include "drivetrain/Engine.h"
#include "drivetrain/Inputs.h"
#include "drivetrain/Lighting.h"
#include "drivetrain/Smoke.h"
#include "drivetrain/Sound.h"
#include "drivetrain/Transmission.h"
#include "physics/Rigidbody.h"

namespace gf::drivetrain {

// Runs the drivetrain of a wheel-collider vehicle once per physics step: gearbox, motor, controls,
// torque split between axles and wheels, traction cut, speed-sensitive steering, brakes with
// anti-lock, and the air's drag. Switched off, the vehicle stands: no drive, wheels straight,
// brakes on.
class CarController : public Component {
  public:
    std::vector<AxleInfo> axleInfos;
    Engine engine;
    Transmission transmission;
    Sound sound;
    Lighting lights;
    Smoke smoke;
    Inputs inputs;
    float debTorque = 0.0f;
    float velocity = 0.0f;
    float speed = 0.0f;
    float previousSpeed = 0.0f;
    int direction = 0;
    float speedSensitiveSteering = 7.0f;
    float maxSteeringAngle = 42.0f;
    bool awd = true;
    bool brake = false;
    float maxAvailableTorque = 0.0f;
    bool wheelSlip = false;
    int motorAxleCount = 0;
    float maxBrakeTorque = 30000.0f;
    float brakeTorque = 0.0f;
    bool abs = true;
    // A spinning wheel gets no motor torque in that step; each wheel's traction valve holds its
    // torque back beyond a slip ratio of kTractionSlip.
    bool tractionControl = true;
    float dragArea = 0.7f;  // drag coefficient times frontal area, square metres
    // Braking slip ratio at which the anti-lock valve of each wheel lets go.
    static constexpr float kAntiLockSlip = 0.15f;
    static constexpr float kTractionSlip = 0.2f;
    // Some driven wheel's torque was cut or held back in the last step.
    bool tractionCut() const;

    // One torque per entry, the slower ones getting more; entries not enabled get 0. The rpms
    // are made absolute in place.
    static std::vector<float> TorqueSplit(const std::vector<bool>& enabled,
                                          std::vector<float>& rpms, float availableTorque);
    static bool DetectWheelSlip(WheelInfo& wheel, float speed);
    int countPoweredAxles();
    void UpdateWheelVisuals(std::vector<AxleInfo>& axles);
    static void UpdateWheel(WheelInfo& wheel);
    // The air's drag on a body moving through still air.
    static void ApplyAirDrag(Rigidbody& body, float dragArea);

    // The game engine's services: the member `engine` is the motor, a name the kit keeps.
    gf::Engine& gameEngine() const { return Component::engine(); }

  protected:
    void Start() override { motorAxleCount = countPoweredAxles(); }
    void FixedUpdate() override;
    void OnDisable() override;

  private:
    void Park();
    void DistributeTorque();
    void SteerDriveAndBrake(AxleInfo& axle, float steerAngle);
};

}  // namespace gf::drivetrain
