#pragma once

namespace gf {
class Scene;
}  // namespace gf

namespace gf::scenes {

// "Level Selection": three chapter pages of level buttons, the mission text, play and back.
void BuildLevelSelectionScene(Scene& scene);

}  // namespace gf::scenes
