#pragma once

#include <glm/glm.hpp>
#include <memory>

namespace gf {
class Scene;
}  // namespace gf

namespace gf {
class TerrainData;
}

namespace gf::scenes {

// "GamePlay": the chosen level's chapter (terrain, look, scenery, map edge), spawn point, the
// five vehicles, the HUD, pause panel, exit dialog and loading overlay, the follow camera.
void BuildGamePlayScene(Scene& scene);

// The ground of the gameplay scene for the chosen level's chapter (the same every run).
std::shared_ptr<const TerrainData> GamePlayTerrain();
// Where the vehicle appears (it faces +z, into the map).
glm::vec3 GamePlaySpawn();

}  // namespace gf::scenes
