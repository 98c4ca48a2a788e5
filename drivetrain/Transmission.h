#pragma once

#include <vector>

namespace gf::drivetrain {

class CarController;

// An automatic gearbox with reverse (index 0) and neutral (1); forward gears from index 2.
// While a shift runs no torque reaches the wheels; after a shift starts, no new one may start for
// `shiftDisableDuration`. Above the motor's rev limit, in any gear, the fuel is cut.
class Transmission {
  public:
    float toEngineRpm = 0.0f;
    int shiftUpRpm = 2700;
    int shiftDownRpm = 1400;
    std::vector<float> gearRatios{-6, 0, 7, 5, 3.7f, 3, 2.6f};
    float finalGearRatio = 3.7f;
    int gear = 0;
    float shiftDuration = 0.4f;
    float shiftTimer = 0.0f;
    bool isShifting = false;
    float shiftDisableDuration = 0.7f;
    float disableTimer = 0.0f;
    bool isDisabled = false;
    float fromEngineTorque = 0.0f;
    float toWheelTorque = 0.0f;

    void Main(CarController& controller, float stepSeconds);
    bool ShiftUp();
    bool ShiftDown();

  private:
    void RunLockTimer(float stepSeconds);
    // Starts a shift into `to` (when it is another gear): no torque for `shiftDuration`, no new
    // shift for `shiftDisableDuration`, both counted from now.
    void ShiftTo(int to);
    void BeginShift();
    void ChooseGear(CarController& controller);
};

}  // namespace gf::drivetrain
