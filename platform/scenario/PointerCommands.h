#pragma once

namespace gf {

class ScenarioRunner;

// Script commands that press like a finger, through the pointer's own hit test:
//   click NAME          press at the centre of where NAME is drawn; fails when something else
//                       is drawn on top there ("NAME is covered by OTHER")
//   click-at X Y        press at a canvas point (1280 x 720 units); whatever is on top takes it
// and the conditions `covered NAME` and `uncovered NAME`.
void RegisterPointerCommands(ScenarioRunner& runner);

}  // namespace gf
