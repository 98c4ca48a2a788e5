/*
 * Builds the dialogs that front-end scenes share and wires their buttons to two components,
 * CashText for the dialogs and GameSettingsManager for the options. AddDialog makes each frame
 * hidden and returns its inner panel; the builder fills that panel, then stores its parent group
 * in CashText. The button actions hold plain pointers to these components, which must therefore
 * live as long as the buttons. Positions are canvas coordinates on a 1280 by 720 layout, not
 * offsets from the panel.
 */
#include "scenes/FrontEndDialogs.h"

#include "audio/AudioSource.h"
#include "core/Scene.h"
#include "frontend/CashText.h"
#include "frontend/GameSettingsManager.h"
#include "scenes/UiBuilders.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace gf::scenes {

namespace {
constexpr glm::vec4 kPanel{0.12f, 0.15f, 0.21f, 1.0f};
}  // namespace

GameObject& AddDialog(Scene& scene, const std::string& name, const std::string& title,
                      glm::vec2 size) {
    GameObject& shade = AddGroup(scene, name, {640, 360}, {1280, 720});
    MakeModal(shade);
    GameObject& panel = AddPanel(scene, name + ".Panel", {640, 360}, size, kPanel, &shade);
    // The title's centre lies 50 below the panel's top edge: for the settings panel, 560 high, the
    // top is at 360 - 280 = 80 and the title at 130.
    AddLabel(scene, name + ".Title", title, {640, 360 - size.y * 0.5f + 50}, {size.x - 40, 60}, 40,
             &panel);
    // Only the outer group is switched off; the panel keeps its own active state, so activating
    // the group brings up the whole dialog.
    shade.SetActive(false);
    return panel;
}

frontend::GameSettingsManager& AddSettingsManager(Scene& scene) {
    // An object of that name without the component does not count; a new one is then made beside
    // it.
    if (GameObject* placed = scene.Find("GameSettingsManager", true))
        if (auto* manager = placed->GetComponent<frontend::GameSettingsManager>()) return *manager;
    return scene.CreateObject("GameSettingsManager").AddComponent<frontend::GameSettingsManager>();
}

void AddGraphicsStepper(Scene& scene, frontend::GameSettingsManager& manager, GameObject& panel,
                        float y) {
    frontend::GameSettingsManager* m = &manager;
    manager.leftGfxButton =
        AddButton(
            scene, "SetGfxLeft", "<", {520, y}, {60, 50}, [m] { m->SetGfxLeft(); }, &panel)
            .GetComponent<Button>();
    manager.gfxText =
        AddLabel(scene, "gfxText", "Low", {640, y}, {160, 50}, 28, &panel).GetComponent<Text>();
    manager.rightGfxButton =
        AddButton(
            scene, "SetGfxRight", ">", {760, y}, {60, 50}, [m] { m->SetGfxRight(); }, &panel)
            .GetComponent<Button>();
}

namespace {

// One option button with the highlight panel behind it.
Ref<GameObject> Option(Scene& scene, const std::string& name, const std::string& label,
                       glm::vec2 at, std::function<void()> onClick, GameObject& parent) {
    // The panel is larger than the 136 by 50 button, so when lit it shows as a rim, 7 units wide
    // at the sides and 6 above and below.
    GameObject& glow =
        AddPanel(scene, name + ".Glow", at, {150, 62}, {1.0f, 0.9f, 0.5f, 1}, &parent);
    AddButton(scene, name, label, at, {136, 50}, std::move(onClick), &parent, kQuiet);
    glow.SetActive(false);
    return &glow;
}

// The settings screen's rows: graphics level, sound, music, control scheme; close and cancel.
void BuildSettings(Scene& scene, GameObject& panel, frontend::CashText* cash) {
    auto& manager = AddSettingsManager(scene);
    frontend::GameSettingsManager* m = &manager;
    auto row = [&](const char* name, const char* title, float y) {
        AddLabel(scene, name, title, {390, y}, {180, 40}, 24, &panel);
    };
    row("GraphicsLabel", "GRAPHICS", 200);
    AddGraphicsStepper(scene, manager, panel, 200);
    row("SoundLabel", "SOUND", 270);
    row("MusicLabel", "MUSIC", 340);
    // Index 0 is on and 1 is off, and the glows are pushed in that order, so a glow's place in its
    // list equals the number passed to SetSound or SetMusic.
    for (int i = 0; i < 2; ++i) {
        const float x = 560.0f + 160.0f * static_cast<float>(i);
        const char* onOff = i == 0 ? "ON" : "OFF";
        manager.soundsGlow.push_back(Option(
            scene, "SetSound(" + std::to_string(i) + ")", onOff, {x, 270},
            [m, i] { m->SetSound(i); }, panel));
        manager.musicglow.push_back(Option(
            scene, "SetMusic(" + std::to_string(i) + ")", onOff, {x, 340},
            [m, i] { m->SetMusic(i); }, panel));
    }
    row("ControlsLabel", "STEERING", 410);
    const char* schemes[] = {"KEYS", "WHEEL", "AS IS", "TILT"};
    // The offset centres the four buttons on x = 640: i = 0 gives 640 - 225 = 415 and i = 3 gives
    // 865.
    for (int i = 0; i < 4; ++i)
        manager.controlsGlow.push_back(Option(
            scene, "SetControls(" + std::to_string(i) + ")", schemes[i],
            {640.0f + 150.0f * (static_cast<float>(i) - 1.5f), 470}, [m, i] { m->SetControls(i); },
            panel));
    AddButton(
        scene, "CancelSettings", "CANCEL", {540, 570}, {180, 60},
        [m, cash] {
            // Cancelling comes before the back action that DONE also runs, so this call is all
            // that sets the two buttons apart.
            m->CancelSettings();
            cash->SettingFuncBack();
        },
        &panel, kQuiet);
    AddButton(
        scene, "SettingFuncBack", "DONE", {740, 570}, {180, 60},
        [cash] { cash->SettingFuncBack(); }, &panel);
    auto& sound = scene.CreateObject("SettingsSound", &panel).AddComponent<AudioSource>();
    sound.clip = "click";
    manager.soundAudioSource = &sound;
    auto& music = scene.CreateObject("SettingsMusic", &panel).AddComponent<AudioSource>();
    music.clip = "wind";
    music.loop = true;
    music.volume = 0.4f;
    music.playOnAwake = true;
    manager.musicAudioSource = &music;
}

}  // namespace

// Looks up the handler at each click, not when the button is made, so a button may be built before
// CashText exists; with no handler the click does nothing.
std::function<void()> Shared(void (frontend::CashText::*operation)()) {
    return [operation] {
        if (frontend::CashText* c = frontend::CashText::instance()) (c->*operation)();
    };
}

frontend::CashText& BuildSharedDialogs(Scene& scene) {
    auto& cash = scene.CreateObject("CashText").AddComponent<frontend::CashText>();
    frontend::CashText* c = &cash;

    GameObject& exit = AddDialog(scene, "ExitDialoge", "QUIT THE GAME?", {560, 300});
    AddButton(
        scene, "ExitYes", "YES", {540, 410}, {180, 70}, [c] { c->ExitYes(); }, &exit);
    AddButton(
        scene, "ExitNo", "NO", {740, 410}, {180, 70}, [c] { c->ExitNo(); }, &exit, kQuiet);
    // `exit` is the inner panel; the handler gets its parent, the group that AddDialog made
    // inactive, since that holds the dimming and the panel together.
    cash.ExitDialoge = &exit.transform().parent()->gameObject();

    GameObject& settings = AddDialog(scene, "SettingDialoge", "SETTINGS", {760, 560});
    BuildSettings(scene, settings, c);
    cash.SettingDialoge = &settings.transform().parent()->gameObject();

    GameObject& offer = AddDialog(scene, "WatchVideo", "FREE CASH", {600, 340});
    AddLabel(scene, "WatchVideoText", "Watch a video and earn $100.", {640, 350}, {560, 40}, 26,
             &offer);
    AddButton(
        scene, "FreeCashAd", "WATCH", {540, 440}, {200, 70}, [c] { c->FreeCashAd(); }, &offer);
    AddButton(
        scene, "WatchVideoFunc", "LATER", {760, 440}, {200, 70}, [c] { c->WatchVideoFunc(); },
        &offer, kQuiet);
    cash.WatchVideo = &offer.transform().parent()->gameObject();
    return cash;
}

}  // namespace gf::scenes
