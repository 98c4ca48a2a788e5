#pragma once

#include <vector>

#include "core/Component.h"
#include "physics/PhysicsTypes.h"

namespace gf::drivetrain {

// Lets the demo's orbit camera follow the vehicle the player clicks (right or middle button);
// only the followed vehicle drives and is heard.
class VehicleChanger : public Component {
  public:
    std::vector<GameObject*> vehicles;  // refreshed every frame
    RaycastHit hit;

  protected:
    void Update() override;
};

}  // namespace gf::drivetrain
