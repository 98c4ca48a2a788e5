/*
 * Pairs each scene's name with the function that fills it, in one table for the scene manager.
 */
#include "scenes/BuildScenes.h"

#include "progress/SceneNames.h"
#include "scenes/GameOverScene.h"
#include "scenes/GamePlayScene.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SingleScreenMenuScene.h"
#include "scenes/SplashScene.h"
#include "scenes/VehicleSelectionScene.h"

namespace gf::scenes {

// An entry's position is its build index, splash being 0 and the single-screen menu 6, so
// inserting or moving an entry renumbers those after it.
std::vector<SceneEntry> BuildScenes() {
    // Build indexes as docs/scenes.md lists them; the game loads its scenes by name.
    return {
        {progress::scenenames::kSplash, BuildSplashScene},
        {progress::scenenames::kMainMenu, BuildMainMenuScene},
        {progress::scenenames::kGamePlay, BuildGamePlayScene},
        {progress::scenenames::kGameOver, BuildGameOverScene},
        {progress::scenenames::kVehicleSelection, BuildVehicleSelectionScene},
        {progress::scenenames::kLevelSelection, BuildLevelSelectionScene},
        {progress::scenenames::kSingleScreenMenu, BuildSingleScreenMenuScene},
    };
}

}  // namespace gf::scenes
