#pragma once

#include <array>

#include "drivetrain/Turbine.h"

namespace gf::drivetrain {

class CarController;

// The motor: its speed follows the wheels through the gearbox; its torque comes from a power
// table in kilowatts at 0, 1000, ... 6000 rpm, and from the turbocharger when one is fitted.
class Engine {
  public:
    float maxRpm = 4200.0f;
    float currentRpm = 0.0f;
    float minRpm = 700.0f;
    float load = 0.0f;
    bool hasTurbine = false;
    Turbine turbine;
    std::array<float, 7> powerArray{0, 30, 60, 80, 95, 105, 100};

    void Main(CarController& controller, float stepSeconds);
    // The table's value at `rpm`, straight between the two entries around it; past the last
    // entry, the last one.
    float getPowerAtRpm(const std::array<float, 7>& P, float rpm) const;
};

}  // namespace gf::drivetrain
