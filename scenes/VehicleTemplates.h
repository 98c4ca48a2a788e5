#pragma once

#include <vector>

#include "core/Template.h"

namespace gf::scenes {

// The five vehicles of the garage, in garage order: distinct shapes, colours and tuning.
std::vector<Template> VehicleTemplates();

}  // namespace gf::scenes
