#pragma once

#include <memory>

namespace gf {
class Scene;
}  // namespace gf

namespace gf {
class TerrainData;
}

namespace gf::scenes {

// "GamePlay": terrain, spawn point, the five vehicles, the HUD, pause panel, exit dialog and
// loading overlay, the follow camera.
void BuildGamePlayScene(Scene& scene);

// The ground of the gameplay scene (the same every run).
std::shared_ptr<const TerrainData> GamePlayTerrain();

}  // namespace gf::scenes
