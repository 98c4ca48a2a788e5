#pragma once

namespace gf::drivetrain {

class CarController;

// The driver's controls: tilt on Android (level when there is no tilt sensor), the axes
// elsewhere; Q flips four-wheel drive and E anti-lock once per press; Space brakes.
class Inputs {
  public:
    float xAxis = 0.0f;
    float yAxis = 0.0f;
    int direction = 0;

    void Main(CarController& controller);

  private:
    bool awdKeyWasHeld_ = false;
    bool absKeyWasHeld_ = false;
};

}  // namespace gf::drivetrain
