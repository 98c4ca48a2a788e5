#include "scenes/BuildScenes.h"

#include "scenes/SplashScene.h"

namespace gf::scenes {

std::vector<SceneEntry> BuildScenes() {
    return {
        {"Splash", BuildSplashScene},
    };
}

}  // namespace gf::scenes
