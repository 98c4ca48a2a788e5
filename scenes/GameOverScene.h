#pragma once

namespace gf {
class Scene;
}  // namespace gf

namespace gf::scenes {

// "Game Over": the results dialog with its outcome panels, the earned cash and the next,
// restart, home and rate buttons.
void BuildGameOverScene(Scene& scene);

}  // namespace gf::scenes
