#pragma once

#include "core/Component.h"
#include "core/Ref.h"

namespace gf {
class GroundRing;
class SphereCollider;
}  // namespace gf

namespace gf::world {

// Keeps the dust ring on the ground at the radius of the danger zone it marks (the zone's
// sphere shrinks with the level once the tornado has set itself up).
class DangerZoneRing : public Component {
  public:
    Ref<SphereCollider> zone;  // scene-set
    Ref<GroundRing> ring;      // scene-set

  protected:
    void LateUpdate() override;
};

}  // namespace gf::world
