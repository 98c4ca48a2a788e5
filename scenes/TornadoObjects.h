#pragma once

#include "core/Scene.h"
#include "core/Template.h"

namespace gf::scenes {

// The tornado of the gameplay scene: trigger zone, navigation agent, controller, the four
// spinning visual layers, its waypoints, and its HUD (counter text, warning image).
GameObject& BuildTornado(Scene& scene, GameObject& hud);

// A rock the tornado throws.
Template RockTemplate();

}  // namespace gf::scenes
