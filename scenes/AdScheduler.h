#pragma once

#include "core/Scene.h"

namespace gf::scenes {

// The ad scheduler's object, "AdsLoader", with the ad identifiers, the four network adapters, the
// reward granter and the analytics logger on it.
// The first one lives for the whole run; the copy of a later scene removes itself.
GameObject& AddAdScheduler(Scene& scene);

}  // namespace gf::scenes
