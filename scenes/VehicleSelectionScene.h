#pragma once

namespace gf {
class Scene;
}  // namespace gf

namespace gf::scenes {

// "Vehicle Selection": the garage with the five vehicles on a turntable, stat bars, prices,
// browsing, buying and choosing.
void BuildVehicleSelectionScene(Scene& scene);

}  // namespace gf::scenes
