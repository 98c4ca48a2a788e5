#pragma once

#include "app/CommandLine.h"

namespace gf {
class Engine;
}

namespace gf::app {

// Plays one level attempt by itself (the autopilot keeps the vehicle in the danger ring) and
// prints a transcript. Returns 0 when an outcome was recorded.
int RunAutoplay(Engine& engine, const Options& options);

}  // namespace gf::app
