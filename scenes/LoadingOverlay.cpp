/*
 * Builds the full-screen loading panel and gives its frames, bar and percentage text to a
 * LoadingManager, then returns the panel hidden for the caller to keep and show.
 */
#include "scenes/LoadingOverlay.h"

#include "core/Scene.h"
#include "gameplay/LoadingManager.h"
#include "scenes/UiBuilders.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace gf::scenes {

GameObject& BuildLoadingOverlay(Scene& scene, const std::string& name, GameObject* managerHost) {
    GameObject& overlay =
        AddPanel(scene, name, {640, 360}, {1280, 720}, {0.05f, 0.07f, 0.1f, 0.96f});
    auto& manager = (managerHost ? *managerHost : overlay).AddComponent<gameplay::LoadingManager>();
    AddLabel(scene, "LoadingTitle", "LOADING", {640, 300}, {500, 80}, 56, &overlay);
    // The centres fall at x 580, 640 and 700, a row centred under the title. The frames start
    // hidden and reach the manager from left to right.
    for (int i = 0; i < 3; ++i) {
        GameObject& frame =
            AddPanel(scene, "LoadingImage" + std::to_string(i + 1),
                     {580.0f + 60.0f * static_cast<float>(i), 380}, {30, 30}, kAccent, &overlay);
        frame.SetActive(false);
        manager.loadingImages.push_back(frame.GetComponent<Image>());
    }
    GameObject& bar =
        AddPanel(scene, "loadingBar", {640, 460}, {600, 24}, {0.25f, 0.25f, 0.3f, 1}, &overlay);
    manager.loadingBar = &bar.AddComponent<Slider>();
    manager.loadingText = AddLabel(scene, "loadingText", "0 %", {640, 510}, {200, 40}, 28, &overlay)
                              .GetComponent<Text>();
    // Hiding the panel hides its children too, the bar and texts included, though they stay active
    // themselves.
    overlay.SetActive(false);
    return overlay;
}

}  // namespace gf::scenes
