#pragma once

#include "app/CommandLine.h"

namespace gf {
class Engine;
}

namespace gf::app {

// Runs the game without a window: fixed frame time, as fast as the machine allows, optionally
// playing a scenario script. Returns the process exit code.
int RunHeadless(Engine& engine, const Options& options);

// Plays options.script with the game's commands and reports the outcome; returns the script's
// exit code (0 all held, 1 an expectation failed, 2 a bad script).
int PlayScript(Engine& engine, const Options& options);

}  // namespace gf::app
