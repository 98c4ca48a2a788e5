/*
 * Lays out the results screen and hands its pieces to one GameOver component. The component is
 * made before the buttons, because their actions refer to it; its fields are then filled with the
 * dialog, the outcome banners, the earnings text, two of the buttons and the audio sources. No
 * outcome is decided here: all three banners are left hidden and the earnings text empty.
 */
#include "scenes/GameOverScene.h"

#include <string>

#include "audio/AudioSource.h"
#include "core/Scene.h"
#include "gameplay/GameOver.h"
#include "progress/LevelInfo.h"
#include "scenes/AdHooks.h"
#include "scenes/AdScheduler.h"
#include "scenes/LoadingOverlay.h"
#include "scenes/UiBuilders.h"
#include "ui/Text.h"
#include "uieffects/BubbleFast.h"

namespace gf::scenes {

namespace {

// Every outcome uses the same rectangle, centred at (640, 230), so two banners shown together
// would cover each other; each therefore starts inactive.
GameObject& OutcomePanel(Scene& scene, const std::string& name, const std::string& title,
                         glm::vec4 colour, GameObject& dialog) {
    GameObject& panel = AddPanel(scene, name, {640, 230}, {560, 90}, colour, &dialog);
    AddLabel(scene, name + "Title", title, {640, 230}, {560, 90}, 56, &panel);
    panel.SetActive(false);
    return panel;
}

}  // namespace

void BuildGameOverScene(Scene& scene) {
    AddAdScheduler(scene);
    AddGameOverAdHooks(scene);
    AddPanel(scene, "Background", {640, 360}, {1280, 720}, {0.1f, 0.13f, 0.18f, 1});
    GameObject& controller = scene.CreateObject("GameOver");
    auto& results = controller.AddComponent<gameplay::GameOver>();

    GameObject& dialog =
        AddPanel(scene, "Dialoge", {640, 360}, {680, 560}, {0.16f, 0.2f, 0.27f, 0.97f});
    results.Dialoge = &dialog;
    // Which level was played, over the outcome.
    if (const int level = progress::LevelInfo::currentlevel; level > 0)
        AddLabel(scene, "LevelNumber", "LEVEL " + std::to_string(level), {640, 135}, {400, 44}, 30,
                 &dialog)
            .GetComponent<Text>()
            ->color = kMutedInk;
    results.levelComplete =
        &OutcomePanel(scene, "levelComplete", "LEVEL COMPLETE", {0.15f, 0.55f, 0.25f, 1}, dialog);
    results.crash = &OutcomePanel(scene, "crash", "CRASHED", {0.7f, 0.15f, 0.1f, 1}, dialog);
    results.timeUp = &OutcomePanel(scene, "timeUp", "TIME UP", {0.75f, 0.5f, 0.1f, 1}, dialog);
    AddLabel(scene, "EarnedLabel", "EARNED", {640, 320}, {300, 40}, 28, &dialog);
    results.totalEarningTxt =
        AddLabel(scene, "totalEarningTxt", "", {640, 370}, {300, 60}, 48, &dialog)
            .GetComponent<Text>();

    // `results` is itself a reference, so capturing it by reference binds to the component and not
    // to a local that ends with this function; the component must outlive the button.
    GameObject& next = AddButton(
        scene, "NextBtnFun", "NEXT", {780, 480}, {200, 70}, [&results] { results.NextBtnFun(); },
        &dialog);
    // The effect is attached but disabled, so it waits for other code to enable it.
    next.AddComponent<uieffects::BubbleFast>().SetEnabled(false);
    results.nextButton = &next;
    GameObject& again = AddButton(
        scene, "RestartBtnFun", "RETRY", {500, 480}, {200, 70},
        [&results] { results.RestartBtnFun(); }, &dialog);
    again.AddComponent<uieffects::BubbleFast>().SetEnabled(false);
    results.restart = &again;
    // Under retry and next, in their columns: the same 80-unit gap in both rows.
    AddButton(
        scene, "HomeBtnFun", "HOME", {500, 575}, {200, 60}, [&results] { results.HomeBtnFun(); },
        &dialog, kQuiet);
    AddButton(
        scene, "RateNow", "RATE US", {780, 575}, {200, 60}, [&results] { results.RateNow(); },
        &dialog, kQuiet);

    auto& music = scene.CreateObject("source").AddComponent<AudioSource>();
    music.clip = "wind";
    music.loop = true;
    music.playOnAwake = true;
    results.source = &music;
    // A second source, apart from the looping one, so that a sound played on it need not replace
    // the wind; it gets no clip here.
    results.musicSource = &scene.CreateObject("musicSource").AddComponent<AudioSource>();
    results.clip = "click";

    // The loading manager stays reachable when the overlay is not shown (desktop).
    results.loading = &BuildLoadingOverlay(scene, "loading", &scene.CreateObject("LoadingScreen"));
}

}  // namespace gf::scenes
