#pragma once

#include "core/Component.h"

namespace gf::gameplay {

// Lets the follow camera on this object adopt every vehicle the gameplay controller spawns.
class FollowCameraSpawnLink : public Component {
  public:
    void Adopt(GameObject& vehicle);

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gf::gameplay
