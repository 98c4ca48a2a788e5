#pragma once

#include "app/CommandLine.h"

namespace gf {
class Engine;
}

namespace gf::app {

// Runs the game in a window: SDL2 for the window, input and audio, OpenGL 3.3 for drawing.
// Also takes screenshots (--screenshot) and measures frame times (--bench-frames).
// Returns the exit code; 3 when no window can be opened.
int RunDesktop(Engine& engine, const Options& options);

}  // namespace gf::app
