#pragma once

namespace gf {

class ScenarioRunner;

// The commands that act as the player, the device or the engine would, without a control:
// call NAME.Operation [ARG], set-timescale X, press KEY, release KEY, tilt X Y Z.
class ScenarioControls {
  public:
    static void Register(ScenarioRunner& runner);
};

}  // namespace gf
