#pragma once

#include <vector>

#include "core/Template.h"

namespace gf::scenes {

// The five vehicles of the garage, in garage order: distinct shapes, colours and tuning.
std::vector<Template> VehicleTemplates();

// The same five vehicles for show only (the showrooms): their looks standing on the floor at
// the root, wheels rolling and steering for show, no physics or controls.
std::vector<Template> VehicleDisplayModels();

}  // namespace gf::scenes
