#pragma once

#include "core/Ref.h"

namespace gf {
class Light;
}

namespace gf::drivetrain {

class CarController;

// The rear lights: bright in reverse or while braking, dim otherwise.
class Lighting {
  public:
    Ref<Light> rearLeft, rearRight;
    void Main(CarController& controller);
};

}  // namespace gf::drivetrain
