#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace gf {
class Image;
class Slider;
}  // namespace gf

namespace gf::world {

// Flashes a panel over the health bar each time the health drops (a rock's hit, the core), so a
// hit is seen where its cost is read; the flash fades out over `seconds` of game time.
class HealthFlash : public Component {
  public:
    Ref<Slider> health;  // scene-set
    Ref<Image> flash;    // scene-set: inactive between hits
    float seconds = 0.6f;

    // The flash's opacity `left` seconds before it ends: full at the hit, none at the end.
    float OpacityAt(float left) const;

  protected:
    void Start() override;
    void Update() override;

  private:
    float last_ = 0.0f;
    float lastMax_ = 0.0f;  // a new vehicle's bar is rescaled, which is not a hit
    float left_ = 0.0f;
    float peak_ = 1.0f;  // the flash panel's own alpha, reached at the hit
};

}  // namespace gf::world
