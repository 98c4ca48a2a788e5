#pragma once

#include "core/Template.h"

namespace gf {
class GameObject;
class Scene;
}  // namespace gf

namespace gf::scenes {

// The tornado of the gameplay scene: trigger zone, navigation agent, controller, the four
// spinning visual layers (the funnel's bands darkened by `funnelShade`), its waypoints, and its
// HUD (counter text, warning image).
GameObject& BuildTornado(Scene& scene, GameObject& hud, float funnelShade);

// A rock the tornado throws.
Template RockTemplate();

}  // namespace gf::scenes
