#pragma once

#include "core/Component.h"

namespace gf {

// A soft dark disc on the ground under the object.
class BlobShadow : public Component {
  public:
    float radius = 2.0f;
};

}  // namespace gf
