#pragma once

namespace gf::drivetrain {

class Engine;

// A turbocharger: spins up with the motor and adds up to `powerModifier` to its torque.
class Turbine {
  public:
    float rpm = 0.0f;
    float spinupSpeedMod = 0.5f;
    float maxRpm = 100000.0f;
    float startRpm = 0.0f;
    float powerModifier = 0.3f;

    // Uses the motor's rpm of the step before; `stepSeconds` is the physics step.
    void Main(const Engine& engine, float stepSeconds);
};

}  // namespace gf::drivetrain
