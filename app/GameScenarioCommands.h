#pragma once

namespace gf {
class ScenarioRunner;
}

namespace gf::app {

class TornadoAutopilot;

// Script commands that need the game: follow tornado [DIST], stop, place player DIST [facing],
// set-level N.
void RegisterGameCommands(ScenarioRunner& runner, TornadoAutopilot& autopilot);

}  // namespace gf::app
