#pragma once

namespace gf {
class Scene;
}  // namespace gf

namespace gf::scenes {

// The first scene of the build: the title over a sky-coloured panel; opens the main menu.
void BuildSplashScene(Scene& scene);

}  // namespace gf::scenes
