#pragma once

#include "core/Scene.h"

namespace gf::scenes {

// The loading overlay every screen shows before it changes scene: an inactive full-screen
// object "Loading" carrying the loading manager, three busy frames, a bar and a percentage.
GameObject& BuildLoadingOverlay(Scene& scene);

}  // namespace gf::scenes
