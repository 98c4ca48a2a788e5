#pragma once

namespace gf::drivetrain {

class CarController;

// The driver's controls: tilt on Android, the axes elsewhere; Q flips four-wheel drive and E
// anti-lock every step they are held; Space brakes.
class Inputs {
  public:
    float xAxis = 0.0f;
    float yAxis = 0.0f;
    int direction = 0;

    void Main(CarController& controller);
};

}  // namespace gf::drivetrain
