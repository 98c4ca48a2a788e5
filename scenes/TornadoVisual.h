#pragma once

#include "core/Scene.h"

namespace gf::scenes {

// The drawn tornado under `tornado`: child "TornadoVisual" with the four spinning layers
// "Funnel" (twisted bands, fastest at the ground, and the dust cloud at its foot), "Cloud" (the
// storm cloud above), "Cone" (the dark core) and "Shards" (swirling debris). The bands' colour
// is scaled by `funnelShade`, to stand out against the chapter's sky.
void BuildTornadoVisual(Scene& scene, GameObject& tornado, float funnelShade = 1.0f);

}  // namespace gf::scenes
