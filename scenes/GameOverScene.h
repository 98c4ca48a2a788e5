#pragma once

#include "core/Scene.h"

namespace gf::scenes {

// "Game Over": the results dialog with its outcome panels, the earned cash and the next,
// restart, home and rate buttons.
void BuildGameOverScene(Scene& scene);

}  // namespace gf::scenes
