#include "scenes/BuildScenes.h"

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
        {"Splash", BuildSplashScene},
        {"MainMenu", BuildMainMenuScene},
        {"GamePlay", BuildGamePlayScene},
        {"Game Over", BuildGameOverScene},
        {"Vehicle Selection", BuildVehicleSelectionScene},
        {"Level Selection", BuildLevelSelectionScene},
        {"Single Screen Menu", BuildSingleScreenMenuScene},
    };
}

}  // namespace gf::scenes
