#pragma once

#include "core/Component.h"

namespace gf {

// Raises the pitch of the vehicle's engine hum (an audio source on the same object) with speed.
class EngineAudio : public Component {
  protected:
    void LateUpdate() override;
};

}  // namespace gf
