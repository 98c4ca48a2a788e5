#pragma once

#include "core/Component.h"

namespace gf {

// A view point beside a wheel of the vehicle.
class WheelCamera : public Component {};

}  // namespace gf
