#include "scenes/FrontEndDialogs.h"

#include "frontend/CashText.h"
#include "scenes/UiBuilders.h"

namespace gf::scenes {

namespace {
constexpr glm::vec4 kPanel{0.12f, 0.15f, 0.21f, 1.0f};
constexpr glm::vec4 kQuiet{0.3f, 0.35f, 0.45f, 1.0f};
}  // namespace

GameObject& AddDialog(Scene& scene, const std::string& name, const std::string& title,
                      glm::vec2 size) {
    GameObject& shade = AddPanel(scene, name, {640, 360}, {1280, 720}, {0, 0, 0, 0.55f});
    GameObject& panel = AddPanel(scene, name + ".Panel", {640, 360}, size, kPanel, &shade);
    AddLabel(scene, name + ".Title", title, {640, 360 - size.y * 0.5f + 50}, {size.x - 40, 60}, 40,
             &panel);
    shade.SetActive(false);
    return panel;
}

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
    cash.ExitDialoge = &exit.transform().parent()->gameObject();

    GameObject& settings = AddDialog(scene, "SettingDialoge", "SETTINGS", {600, 420});
    AddLabel(scene, "SettingHint", "Arrows or WASD drive, Space brakes, Escape goes back.",
             {640, 350}, {560, 40}, 22, &settings);
    AddButton(
        scene, "SettingFuncBack", "BACK", {640, 480}, {220, 70}, [c] { c->SettingFuncBack(); },
        &settings, kQuiet);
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
