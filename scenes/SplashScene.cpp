#include "scenes/SplashScene.h"

#include "core/Scene.h"
#include "gameplay/Splash.h"
#include "scenes/AdScheduler.h"
#include "scenes/UiBuilders.h"

namespace gf::scenes {

void BuildSplashScene(Scene& scene) {
    // The ad scheduler lives from the first scene on, for the whole run.
    AddAdScheduler(scene);
    GameObject& root =
        AddPanel(scene, "Background", {640, 360}, {1280, 720}, {0.16f, 0.2f, 0.27f, 1});
    AddLabel(scene, "Title", "GALEFORCE", {640, 320}, {900, 120}, 96, &root);
    AddLabel(scene, "Subtitle", "chase the storm", {640, 420}, {600, 50}, 32, &root);
    scene.CreateObject("Splash").AddComponent<gameplay::Splash>();
}

}  // namespace gf::scenes
