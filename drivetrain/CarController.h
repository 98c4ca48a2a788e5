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

namespace gf::drivetrain {

// Runs the drivetrain of a wheel-collider vehicle once per physics step: gearbox, motor, controls,
// torque split between axles and wheels, traction cut, speed-sensitive steering and brakes with a
// simple anti-lock rule.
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

    // One torque per entry, the slower ones getting more; entries not enabled get 0. The rpms
    // are made absolute in place.
    static std::vector<float> TorqueSplit(const std::vector<bool>& enabled,
                                          std::vector<float>& rpms, float availableTorque);
    static bool DetectWheelSlip(WheelInfo& wheel, float speed);
    int countPoweredAxles();
    void UpdateWheelVisuals(std::vector<AxleInfo>& axles);
    static void UpdateWheel(WheelInfo& wheel);

    // The engine object (the member `engine` is the motor).
    gf::Engine& engine_() const { return Component::engine(); }

  protected:
    void Start() override { motorAxleCount = countPoweredAxles(); }
    void FixedUpdate() override;

  private:
    void DistributeTorque();
    void SteerDriveAndBrake(AxleInfo& axle, float steerAngle);
};

}  // namespace gf::drivetrain
