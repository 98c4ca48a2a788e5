#pragma once

namespace gf {
class Scene;
}  // namespace gf

namespace gf::scenes {

// The ad hook components of the menu, the pause panel and the results screen, each on an object
// named after its class. No control is bound to them.
void AddMainMenuAdHooks(Scene& scene);
void AddPauseMenuAdHooks(Scene& scene);
void AddGameOverAdHooks(Scene& scene);

}  // namespace gf::scenes
