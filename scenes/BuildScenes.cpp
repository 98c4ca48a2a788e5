#include "scenes/BuildScenes.h"

#include "scenes/GamePlayScene.h"
#include "scenes/SplashScene.h"

namespace gf::scenes {

std::vector<SceneEntry> BuildScenes() {
    return {
        {"Splash", BuildSplashScene},
        {"GamePlay", BuildGamePlayScene},
    };
}

}  // namespace gf::scenes
