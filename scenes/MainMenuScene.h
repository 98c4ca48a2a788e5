#pragma once

namespace gf {
class Scene;
}  // namespace gf

namespace gf::scenes {

// "MainMenu": cash, play, store and policy links, settings, free cash, the privacy panel and
// the return panel.
void BuildMainMenuScene(Scene& scene);

}  // namespace gf::scenes
