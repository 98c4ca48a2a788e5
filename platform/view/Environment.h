#pragma once

#include "core/Component.h"
#include "view/OutdoorLook.h"

namespace gf {

// The look of a scene's outdoors. The desktop runner uses the defaults in a scene without one.
class Environment : public Component {
  public:
    OutdoorLook look;
};

}  // namespace gf
