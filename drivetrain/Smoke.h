#pragma once

#include "core/Ref.h"

namespace gf {
class ParticleEmitter;
}

namespace gf::drivetrain {

class CarController;

// Exhaust smoke: faster, darker and thicker with the rpm.
class Smoke {
  public:
    Ref<ParticleEmitter> exhaust;
    void Main(CarController& controller);
};

}  // namespace gf::drivetrain
