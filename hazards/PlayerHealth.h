#pragma once

#include "core/Component.h"
#include "core/Ref.h"
#include "sequences/Sequence.h"

namespace gf {
class Rigidbody;
class Slider;
class VehicleController;
}  // namespace gf

namespace gf::hazards {

class TornadoAI;

// The vehicle's health: shown on the health bar, used up by the tornado's core and its rocks.
// Also keeps the snowfall over the vehicle and the arrow pointing at the tornado, and runs the
// crash sequence that ends the level attempt.
class PlayerHealth : public Component {
  public:
    float startingHealth = 10.0f;
    bool dead = false;

    void TakeDamage(float damageAmount);
    float currentHealthValue() const { return currentHealth; }

    void Publish(ScriptFace& face) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void UpdateHealth();
    void UpdateArrowPosition();
    void Death();
    Sequence FailLevel();

    Ref<TornadoAI> Tornado;
    Ref<GameObject> arrow;
    Ref<Slider> healthSLider;
    float currentHealth = 0.0f;
    Ref<GameObject> snowFall;
    Ref<Rigidbody> carRigid;
    Ref<VehicleController> carControl;
};

}  // namespace gf::hazards
