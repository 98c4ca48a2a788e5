#pragma once

#include "core/Ref.h"

namespace gf {
class AudioSource;
}

namespace gf::drivetrain {

class CarController;

// The motor's sound: pitch and volume follow the rpm and the throttle; the turbocharger whistles.
class Sound {
  public:
    Ref<AudioSource> engineSound;   // the motor's source
    Ref<AudioSource> turbineSound;  // the turbocharger's source
    float oldPitch = 1.0f;
    float targetPitch = 1.0f;
    float targetVolume = 0.0f;

    void Main(CarController& controller, float stepSeconds);
};

}  // namespace gf::drivetrain
