#pragma once

#include "core/Component.h"

namespace gf {

// A fixed view point of the scene, for the follow camera's fixed mode.
class FixedCamera : public Component {};

}  // namespace gf
