/*
 * Runs scene changes in the background and animates the overlay meanwhile. Other screens enter
 * through LoadThroughInstance, which finds the live manager and starts its loading coroutine; the
 * busy frames run on their own timer, independent of the real progress.
 */
#include "gameplay/LoadingManager.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "services/Log.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace gf::gameplay {

namespace {
Ref<LoadingManager> liveLoadingManager;
}

LoadingManager* LoadingManager::instance() {
    return liveLoadingManager.Get();
}

void LoadingManager::Awake() {
    // The latest manager to wake replaces the previous one.
    liveLoadingManager = this;
}

void LoadingManager::Start() {
    // Three frames light up at 0.5, 1.0 and 1.5 s and are hidden again at 2.0 s, so a longer list
    // would not finish within one period.
    InvokeRepeating(
        "StartLoading", [this] { StartLoading(); }, 0.02, 2.0);
}

void LoadingManager::LoadThroughInstance(const Component& caller, const std::string& name) {
    if (LoadingManager* loader = instance()) {
        loader->LoadLevel(name);
        return;
    }
    caller.engine().log().Error("'" + caller.gameObject().name() +
                                "' has no loading screen in this scene; loading '" + name +
                                "' directly.");
    caller.engine().scenes().LoadSceneAsync(name);
}

void LoadingManager::LoadLevel(const std::string& name) {
    StartCoroutine(LoadAsynchronously(name));
}

// The name is taken by value because the coroutine outlives the caller's string.
Sequence LoadingManager::LoadAsynchronously(std::string name) {
    auto operation = engine().scenes().LoadSceneAsync(name);
    // A reported 0.45 becomes 0.5 and reads "50 %".
    while (!operation->isDone()) {
        // The engine reports at most 0.9 until the new scene takes over.
        const float p = std::clamp(operation->progress() / 0.9f, 0.0f, 1.0f);
        if (Slider* bar = loadingBar.Get()) bar->SetValue(p);
        if (Text* text = loadingText.Get())
            text->text = std::to_string(static_cast<int>(std::lround(p * 100.0f))) + " %";
        co_await NextFrame();
    }
}

void LoadingManager::StartLoading() {
    for (const auto& image : loadingImages)
        if (Image* i = image.Get()) i->gameObject().SetActive(false);
    StartCoroutine(Reveal());
}

Sequence LoadingManager::Reveal() {
    for (std::size_t i = 0; i < loadingImages.size(); ++i) {
        co_await Wait(0.5);
        if (Image* image = loadingImages[i].Get()) image->gameObject().SetActive(true);
    }
}

}  // namespace gf::gameplay
