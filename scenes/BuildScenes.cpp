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

std::vector<SceneEntry> BuildScenes() {
    // The single-screen menu layout loads its gameplay scene by build index 2.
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
