#pragma once

#include <string>

namespace gf {
class GameObject;
class Scene;
}  // namespace gf

namespace gf::scenes {

// The loading overlay every screen shows before it changes scene: an inactive full-screen
// object `name` with three busy frames, a bar and a percentage. The loading manager sits on the
// overlay, or on `managerHost` when one is given (then it is reachable while the overlay is
// hidden).
GameObject& BuildLoadingOverlay(Scene& scene, const std::string& name = "Loading",
                                GameObject* managerHost = nullptr);

}  // namespace gf::scenes
