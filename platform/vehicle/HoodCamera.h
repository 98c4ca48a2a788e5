#pragma once

#include "core/Component.h"

namespace gf {

// A view point on the vehicle's hood.
class HoodCamera : public Component {};

}  // namespace gf
