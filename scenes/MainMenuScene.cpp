/*
 * Builds the main menu around two components: MainMenuNew answers the play, link and privacy
 * buttons, and qualitysetting answers the graphics ones. Settings, free cash and exit go to
 * CashText instead, which other screens can share. Panels are built hidden and stored in the
 * components' fields. The order of creation matters twice: the settings manager comes before the
 * quality component, and later panels are drawn over earlier ones, from the privacy panel up to
 * the loading overlay.
 */
#include "scenes/MainMenuScene.h"

#include "core/Scene.h"
#include "frontend/CashText.h"
#include "frontend/MainMenuNew.h"
#include "frontend/qualitysetting.h"
#include "scenes/AdHooks.h"
#include "scenes/AdScheduler.h"
#include "scenes/FrontEndDialogs.h"
#include "scenes/LoadingOverlay.h"
#include "scenes/UiBuilders.h"
#include "ui/Text.h"
#include "uieffects/bubbleEffect.h"

namespace gf::scenes {

void BuildMainMenuScene(Scene& scene) {
    AddAdScheduler(scene);
    AddMainMenuAdHooks(scene);
    AddPanel(scene, "Background", {640, 360}, {1280, 720}, {0.14f, 0.19f, 0.27f, 1});
    AddLabel(scene, "Title", "GALEFORCE", {640, 150}, {900, 120}, 96);
    auto& menu = scene.CreateObject("MainMenuNew").AddComponent<frontend::MainMenuNew>();
    // The button callbacks outlive this function, so they copy this pointer; the component has to
    // stay alive as long as the buttons do.
    frontend::MainMenuNew* m = &menu;
    menu.EarningText =
        AddLabel(scene, "EarningText", "$0", {1130, 50}, {240, 50}, 36).GetComponent<Text>();

    GameObject& play = AddButton(scene, "Play", "PLAY", {640, 330}, {320, 100}, [m] { m->Play(); });
    play.AddComponent<uieffects::bubbleEffect>();
    // This is bound to a CashText method through Shared and not to the menu. The free cash button
    // on the level selection uses the same method as the one here.
    AddButton(scene, "SettingFunc", "SETTINGS", {400, 470}, {220, 64},
              Shared(&frontend::CashText::SettingFunc), nullptr, kQuiet);
    AddButton(scene, "WatchVideoFuncShow", "FREE CASH", {640, 470}, {220, 64},
              Shared(&frontend::CashText::WatchVideoFuncShow), nullptr, {0.2f, 0.6f, 0.3f, 1});
    AddButton(
        scene, "RateUs", "RATE US", {880, 470}, {220, 64}, [m] { m->RateUs(); }, nullptr, kQuiet);
    AddButton(
        scene, "MoreApp", "MORE GAMES", {400, 560}, {220, 64}, [m] { m->MoreApp(); }, nullptr,
        kQuiet);
    AddButton(
        scene, "PrivacyPolicyOpen", "PRIVACY", {640, 560}, {220, 64},
        [m] { m->PrivacyPolicyOpen(); }, nullptr, kQuiet);
    AddButton(scene, "ExitFunc", "EXIT", {880, 560}, {220, 64},
              Shared(&frontend::CashText::ExitFunc), nullptr, kQuiet);

    GameObject& back =
        AddPanel(scene, "UnlockDialoge", {640, 650}, {620, 70}, {0.15f, 0.55f, 0.25f, 0.95f});
    AddLabel(scene, "UnlockDialogeText", "Welcome back! Pick your next level.", {600, 650},
             {520, 50}, 26, &back);
    // Closing the return panel needs no menu method: the callback hides the panel through this
    // copied pointer.
    GameObject* returnPanel = &back;
    AddButton(
        scene, "UnlockDialoge.Close", "OK", {905, 650}, {70, 50},
        [returnPanel] { returnPanel->SetActive(false); }, &back);
    back.SetActive(false);
    menu.UnlockDialoge = &back;

    // The settings apply first, so the quality panel's preset holds in this scene.
    AddSettingsManager(scene);
    // The quality panel: opens by itself on the very first start.
    auto& quality = scene.CreateObject("qualitysetting").AddComponent<frontend::qualitysetting>();
    frontend::qualitysetting* q = &quality;
    // Its button is one of the screen's own, under the privacy dialog's shade; the panel it
    // opens is built after that dialog, so on the first start it shows above it.
    AddButton(
        scene, "settingButton", "QUALITY", {160, 50}, {200, 56}, [q] { q->settingButton(); },
        nullptr, kQuiet);

    // Below the title, and covered whole by the quality panel when both show on the first start.
    GameObject& privacy =
        AddPanel(scene, "PrivacyPolicy", {640, 370}, {760, 340}, {0.1f, 0.12f, 0.17f, 1.0f});
    AddLabel(scene, "PrivacyTitle", "PRIVACY POLICY", {640, 235}, {700, 60}, 40, &privacy);
    AddLabel(scene, "PrivacyText", "This game stores your progress on this device and shows ads.",
             {640, 310}, {700, 40}, 22, &privacy);
    AddLabel(scene, "PrivacyText2", "Please read and accept our privacy policy to play.",
             {640, 350}, {700, 40}, 22, &privacy);
    AddButton(
        scene, "VisitWeb", "READ IT", {530, 470}, {200, 70}, [m] { m->VisitWeb(); }, &privacy,
        kQuiet);
    AddButton(
        scene, "AcceptFunc", "ACCEPT", {750, 470}, {200, 70}, [m] { m->AcceptFunc(); }, &privacy);
    MakeModal(privacy);
    privacy.SetActive(false);
    menu.PrivacyPolicy = &privacy;

    GameObject& qpanel =
        AddPanel(scene, "settingpannel", {640, 370}, {800, 350}, {0.1f, 0.12f, 0.17f, 1.0f});
    AddLabel(scene, "QualityTitle", "GRAPHICS QUALITY", {640, 230}, {600, 60}, 38, &qpanel);
    // Five parallel arrays describe the three presets: entry i must mean the same preset in each,
    // or a button would apply one quality while its mark is stored as another's.
    const char* names[] = {"LOW", "MEDIUM", "HIGH"};
    const char* marks[] = {"lowimage", "mediumimage", "highimage"};
    void (frontend::qualitysetting::*choose[])() = {&frontend::qualitysetting::QualityLow,
                                                    &frontend::qualitysetting::QualityMedium,
                                                    &frontend::qualitysetting::QualityHigh};
    const char* ops[] = {"QualityLow", "QualityMedium", "QualityHigh"};
    // Pointers to the component's own fields, so that the loop can fill lowimage, mediumimage and
    // highimage by index.
    Ref<GameObject>* fields[] = {&quality.lowimage, &quality.mediumimage, &quality.highimage};
    for (int i = 0; i < 3; ++i) {
        // The columns stand at x 460, 640 and 820, centred on the panel; the mark goes 50 below
        // its button.
        const glm::vec2 at{460.0f + 180.0f * static_cast<float>(i), 350.0f};
        // Copied for this pass so that the callback holds the method pointer by value. Capturing
        // the array by reference would leave it dangling once the function returns.
        auto op = choose[i];
        AddButton(
            scene, ops[i], names[i], at, {160, 70}, [q, op] { (q->*op)(); }, &qpanel, kQuiet);
        GameObject& mark =
            AddPanel(scene, marks[i], {at.x, at.y + 50}, {120, 10}, {1, 0.9f, 0.4f, 1}, &qpanel);
        // No preset is marked at build time; the marks all start hidden.
        mark.SetActive(false);
        *fields[i] = &mark;
    }
    AddButton(
        scene, "settingcross", "CLOSE", {640, 480}, {200, 60}, [q] { q->settingcross(); }, &qpanel);
    MakeModal(qpanel);
    qpanel.SetActive(false);
    quality.settingpannel = &qpanel;

    BuildSharedDialogs(scene);  // above the screen's own panels
    // Made after the shared dialogs so that it covers them as well.
    menu.Loading = &BuildLoadingOverlay(scene);
}

}  // namespace gf::scenes
