#pragma once

#include "core/Scene.h"

namespace gf::scenes {

// The first scene of the build: the title over a sky-coloured panel; opens the main menu.
void BuildSplashScene(Scene& scene);

}  // namespace gf::scenes
