#pragma once

#include <vector>

#include "engine/SceneManager.h"

namespace gf::scenes {

// The build's scene list, in build-index order; the splash scene comes first.
std::vector<SceneEntry> BuildScenes();

}  // namespace gf::scenes
