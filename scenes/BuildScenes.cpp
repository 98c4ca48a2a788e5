#include "scenes/BuildScenes.h"

#include "scenes/GameOverScene.h"
#include "scenes/GamePlayScene.h"
#include "scenes/SplashScene.h"

namespace gf::scenes {

std::vector<SceneEntry> BuildScenes() {
    return {
        {"Splash", BuildSplashScene},
        {"GamePlay", BuildGamePlayScene},
        {"Game Over", BuildGameOverScene},
    };
}

}  // namespace gf::scenes
