/*
 * Drives a menu held in one scene by switching panels on and off, enabling unlocked level buttons
 * and loading the gameplay scene behind a progress bar. Start has to run first, because it
 * collects the buttons that UnlockLevels enables. SelectLevel writes the choice to the shared
 * LevelInfo, and Play goes on only if the radius there is not zero. LoadScene prepares the overlay
 * and starts a coroutine that follows the load frame by frame.
 */
#include "frontend/MainMenu.h"

#include <algorithm>

#include "core/Scene.h"
#include "core/ScriptFace.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "frontend/TorqCarChange.h"
#include "prefs/SavedPrefs.h"
#include "progress/LevelInfo.h"
#include "progress/PrefKeys.h"
#include "progress/SceneNames.h"
#include "services/Application.h"
#include "services/BuildSettings.h"
#include "services/FrameClock.h"
#include "services/Random.h"
#include "ui/Button.h"
#include "ui/NumberText.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace gf::frontend {

using progress::LevelInfo;

namespace {
Ref<MainMenu> liveMainMenu;

}  // namespace

MainMenu* MainMenu::Instance() {
    return liveMainMenu.Get();
}

// An empty reference is skipped, so a layout may leave a panel unassigned.
void MainMenu::Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

void MainMenu::Start() {
    liveMainMenu = this;
    engine().time().SetTimeScale(1.0);
    // Cleared first so that a repeated Start does not list the buttons twice. Their order in the
    // container is the level order, with bns[0] as level 1.
    bns.clear();
    if (GameObject* container = BtnContainer.Get())
        for (Button* b : container->GetComponentsInChildren<Button>()) bns.emplace_back(b);
    LevelInfo::radius = 0;
}

void MainMenu::UnlockLevels() {
    SavedPrefs& p = engine().prefs();
    // A missing key means that only level 1 is open.
    unlockedLevels = p.HasKey(progress::keys::kLevel) ? p.GetInt(progress::keys::kLevel) : 1;
    // All buttons go off first, so the result depends on the saved count alone and not on an
    // earlier call.
    for (const auto& b : bns)
        if (Button* button = b.Get()) button->interactable = false;
    // Keeps the loop inside bns when the saved count is larger than the number of buttons.
    const int n = std::min(unlockedLevels, static_cast<int>(bns.size()));
    for (int i = 0; i < n; ++i)
        if (Button* button = bns[static_cast<std::size_t>(i)].Get()) button->interactable = true;
}

void MainMenu::LetsStart() {
    Show(Loading, true);
    LevelInfo::radius = 0;
    // Comes before the Show below, because DeselectAll hides the level panel too.
    DeselectAll();
    Show(LevelSelection, true);
    UnlockLevels();
    Show(Loading, false);
}

void MainMenu::VehicleSelect() {
    DeselectAll();
    Show(VehicleSelection, true);
}

void MainMenu::DeselectAll() {
    Show(LevelSelection, false);
    Show(VehicleSelection, false);
    Show(FreeCashPanel, false);
    Show(qualityPanel, false);
}

void MainMenu::SelectMode(int index) {
    // Covers every mode and then uncovers the chosen one: index 1 of three leaves 0 and 2 covered.
    // An index outside the list leaves all covered.
    for (const auto& b : blacks) Show(b, true);
    if (index >= 0 && index < static_cast<int>(blacks.size()))
        Show(blacks[static_cast<std::size_t>(index)], false);
    // A later SelectLevel on a built-in level overwrites this value.
    LevelInfo::tornadoSpeed = index;
}

void MainMenu::DeselectMode() {
    for (const auto& b : blacks) Show(b, true);
}

void MainMenu::SelectLevel(int level) {
    // The argument counts from 0 and levels from 1: argument 4 selects level 5 and reads
    // BuiltIn(5).
    LevelInfo::currentlevel = level + 1;
    // Past the built-in table the earlier radius, time and speed stay, and the text below shows
    // that earlier time.
    if (level >= 0 && level < LevelInfo::kBuiltInLevels) {
        const auto& row = LevelInfo::BuiltIn(level + 1);
        LevelInfo::radius = row.radius;
        LevelInfo::dangerZoneTime = row.dangerZoneTime;
        LevelInfo::tornadoSpeed = row.tornadoSpeed;
    }
    if (Text* t = MissionText.Get())
        t->text = "Hunt Down Tornado And Stay for " + ShortestText(LevelInfo::dangerZoneTime) +
                  " Secs in DangerZone";
}

void MainMenu::Play() {
    // Start and LetsStart set the radius to 0, so it serves as the sign that no level has been
    // picked since.
    if (LevelInfo::radius == 0) {
        if (Text* t = MissionText.Get()) t->text = "Please Selec A Level";
        return;
    }
    LoadScene(progress::scenenames::kGamePlay, Loading.Get());
}

void MainMenu::LoadScene(const std::string& scene, GameObject* loadingg) {
    // The overlay is a precondition: with null, no load starts.
    if (!loadingg) return;
    loadingg->SetActive(true);
    loadingSlider = loadingg->GetComponentInChildren<Slider>(true);
    hintText = loadingg->GetComponentInChildren<Text>(true);
    if (Text* t = hintText.Get(); t && !hints.empty())
        t->text = hints[static_cast<std::size_t>(
            engine().random().Range(0, static_cast<int>(hints.size())))];
    StartCoroutine(LoadAsyncGameplay(scene));
}

Sequence MainMenu::LoadAsyncGameplay(std::string scene) {
    async = engine().scenes().LoadSceneAsync(scene);
    while (!async->isDone()) {
        if (Slider* s = loadingSlider.Get()) {
            // Moves the bar by a share of the remaining gap. At 0.02 seconds a frame k is 0.1, so
            // from 0 towards 0.5 the first step reaches 0.05.
            const float k = static_cast<float>(engine().time().deltaTime()) * 5.0f;
            s->SetValue(s->value() + (async->progress() - s->value()) * k);
        }
        // Hands control back for a frame; without it the loop would spin and block the engine it
        // waits for.
        co_await NextFrame();
    }
}

void MainMenu::SetupCars() {
    SavedPrefs& p = engine().prefs();
    // Falls back to car 0 without a saved choice. Only the chosen car is switched on; the others
    // keep their state.
    const int c = p.HasKey(progress::keys::kCar) ? p.GetInt(progress::keys::kCar) : 0;
    if (c >= 0 && c < static_cast<int>(Cars.size())) Show(Cars[static_cast<std::size_t>(c)], true);
}

void MainMenu::ShowFreeCashAd() {
    // Stored before the showroom is refreshed, so SetupEarning runs with the new value in place.
    engine().prefs().SetInt(progress::keys::kFreeCashAdds, 1);
    if (TorqCarChange* showroom = TorqCarChange::Instance()) showroom->SetupEarning();
}

void MainMenu::YesSkipThisLevel() {
    SavedPrefs& p = engine().prefs();
    // A missing key stands for level 1, so skipping it opens 2; a stored 5 becomes 6.
    const int n = p.HasKey(progress::keys::kLevel) ? p.GetInt(progress::keys::kLevel) + 1 : 2;
    unlockedLevels = n;
    // Must be saved before UnlockLevels, which reads the count from the prefs again.
    p.SetInt(progress::keys::kLevel, n);
    UnlockLevels();
    Show(SkipDialog, false);
    p.SetInt(progress::keys::kSkipLevel, 1);
}

void MainMenu::UnlockSkipLevel() {
    SavedPrefs& p = engine().prefs();
    int n = 2;
    // Stops at 25: a stored 24 becomes 25, and 25 stays as it is.
    if (p.HasKey(progress::keys::kLevel))
        n = p.GetInt(progress::keys::kLevel) <= 24 ? p.GetInt(progress::keys::kLevel) + 1
                                                   : p.GetInt(progress::keys::kLevel);
    unlockedLevels = n;
    p.SetInt(progress::keys::kLevel, n);
    UnlockLevels();
    Show(SkipDialog, false);
}

void MainMenu::More() {
    engine().application().OpenURL(engine().settings().developerPage);
}

void MainMenu::RateUs() {
    engine().application().OpenURL(engine().settings().storeLinkPrefix +
                                   engine().application().identifier());
}

void MainMenu::Publish(ScriptFace& face) {
    face.SetType("MainMenu");
    face.Field("unlockedLevels", static_cast<double>(unlockedLevels));
    // The operations no control of the layout is bound to.
    face.CallWith("SelectLevel", [this](double level) { SelectLevel(static_cast<int>(level)); });
    // The callbacks capture this, so they must not be called once the component is gone.
    face.Call("DeselectAll", [this] { DeselectAll(); });
    face.Call("DeselectMode", [this] { DeselectMode(); });
    face.Call("SetupCars", [this] { SetupCars(); });
    face.Call("UnlockLevels", [this] { UnlockLevels(); });
    face.Call("UnlockSkipLevel", [this] { UnlockSkipLevel(); });
}

}  // namespace gf::frontend
