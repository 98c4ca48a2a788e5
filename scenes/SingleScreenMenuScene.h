#pragma once

namespace gf {
class Scene;
}  // namespace gf

namespace gf::scenes {

// "Single Screen Menu": the second, self-contained menu layout — level list, showroom carousel,
// modes, quality and free-cash panels and the skip dialog in one scene; play loads build index 2.
void BuildSingleScreenMenuScene(Scene& scene);

}  // namespace gf::scenes
