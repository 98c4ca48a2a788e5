/*
 * Runs a paged level list: it slides chapter pages, gives unlocked buttons their look, and turns a
 * chosen level into LevelInfo parameters, a mission text and a saved level number. OnEnable parks
 * the pages, brings in the current one and disables play; LevelNo then either opens the lock
 * dialog or moves the highlight and enables play. The page index is shared by the arrow buttons
 * and the slide code. Playbtn and Back show the loading overlay and hand a scene name to
 * LoadingManager.
 */
#include "frontend/LevelSelection.h"

#include <algorithm>

#include "core/Scene.h"
#include "core/ScriptFace.h"
#include "engine/Engine.h"
#include "frontend/Typing1.h"
#include "gameplay/LoadingManager.h"
#include "prefs/SavedPrefs.h"
#include "progress/LevelInfo.h"
#include "progress/PrefKeys.h"
#include "progress/SceneNames.h"
#include "services/Application.h"
#include "services/Log.h"
#include "tween/TweenSystem.h"
#include "ui/Button.h"
#include "ui/NumberText.h"
#include "ui/Text.h"
#include "uieffects/BubbleFast.h"

namespace gf::frontend {

using progress::LevelInfo;

namespace {
Ref<LevelSelection> liveLevelSelection;
// Local x where pages are parked: pages already passed go to -2000, pages still to come wait at
// +2000.
constexpr float kOffScreen = 2000.0f;

}  // namespace

LevelSelection* LevelSelection::instance() {
    return liveLevelSelection.Get();
}

// The cap lets callers index LevelBtns with any value below the result: a saved 30 with 25 buttons
// gives 25.
int LevelSelection::Unlocked() const {
    return std::min(engine().prefs().GetInt(progress::keys::kUnlockedLevel),
                    static_cast<int>(LevelBtns.size()));
}

void LevelSelection::ShowCash() {
    if (Text* t = LevelCashText.Get())
        t->text = "$" + std::to_string(engine().prefs().GetInt(progress::keys::kEarning));
}

void LevelSelection::SetInteractable(GameObject* control, bool on) {
    if (!control) return;
    if (auto* b = control->GetComponent<Button>()) b->interactable = on;
}

void LevelSelection::SetPulse(GameObject* control, bool on) {
    if (!control) return;
    if (auto* pulse = control->GetComponent<uieffects::BubbleFast>()) pulse->SetEnabled(on);
}

void LevelSelection::ShowChild(GameObject* button, int child, bool shown) {
    if (!button) return;
    if (Transform* c = button->transform().GetChild(child)) c->gameObject().SetActive(shown);
}

void LevelSelection::Slide(int page, float x, double seconds) {
    if (page < 0 || page >= static_cast<int>(chapters.size())) return;
    GameObject* p = chapters[static_cast<std::size_t>(page)].Get();
    if (!p) return;
    // A page slides one way at a time: a quick second tap must not leave the first slide
    // finishing over it.
    slideTweens_.resize(chapters.size(), 0);
    // Taken after the resize, which may move the vector's storage and would leave an earlier
    // reference dangling.
    int& id = slideTweens_[static_cast<std::size_t>(page)];
    engine().tweens().Cancel(id);
    // The slide ignores the time scale, so pages still move when the scale is 0.
    id = engine()
             .tweens()
             .MoveLocal(*p, {x, 0, 0}, seconds)
             .setEase(Ease::Spring)
             .setIgnoreTimeScale(true)
             .id();
}

void LevelSelection::OnEnable() {
    engine().application().SetNeverSleep(true);
    liveLevelSelection = this;
    ShowCash();
    // Every page starts on the right, so the slide below brings the current one in from there and
    // no other page covers it.
    for (const auto& c : chapters)
        if (GameObject* p = c.Get()) p->transform().localPosition = {kOffScreen, 0, 0};
    Slide(count, 0.0f, 1.0);
    // Stays off until LevelNo accepts an unlocked level.
    if (Button* p = play.Get()) p->interactable = false;
    // Level 1 always counts as unlocked. This has to come before Unlocked(), which reads the same
    // key.
    if (engine().prefs().GetInt(progress::keys::kUnlockedLevel) < 1)
        engine().prefs().SetInt(progress::keys::kUnlockedLevel, 1);
    const int u = Unlocked();
    for (int i = 0; i < u; ++i) {
        GameObject* b = LevelBtns[static_cast<std::size_t>(i)].Get();
        // Parts of a level button are addressed by child index: for an unlocked level 1 and 2 go
        // off and 3 to 5 come on, while 6 is the highlight that LevelNo moves. Reordering a
        // button's children breaks this.
        ShowChild(b, 1, false);
        ShowChild(b, 2, false);
        for (int c : {3, 4, 5}) ShowChild(b, c, true);
    }
    // Levels count from 1 and buttons from 0: with four levels unlocked, LevelBtns[3] gets the
    // highlight.
    if (u > 0) {
        GameObject* highest = LevelBtns[static_cast<std::size_t>(u - 1)].Get();
        ShowChild(highest, 6, true);
        SetPulse(highest, true);
    }
    SetInteractable(Leftbtn.Get(), false);
}

void LevelSelection::Start() {
    // MainMenu::Play reads a radius of 0 as no level chosen.
    LevelInfo::radius = 0;
}

void LevelSelection::Update() {
    ShowCash();
}

void LevelSelection::LevelNo(int Levelno) {
    // With 3 levels unlocked, a tap on 4 opens the dialog and returns before the highlight,
    // LevelInfo or the saved level change.
    if (engine().prefs().GetInt(progress::keys::kUnlockedLevel) < Levelno) {
        // CashText reads this flag, so the back key closes the dialog instead of leaving the
        // screen.
        IsLocked = true;
        if (GameObject* dialog = LockDialoge.Get()) {
            dialog->SetActive(true);
            if (Transform* body = dialog->transform().GetChild(0))
                engine().tweens().PunchScale(body->gameObject(), {1.5f, 1.5f, 0.0f}, 1.0);
        }
        return;
    }
    const int u = Unlocked();
    // Visiting the unlocked buttons is enough, since a locked one never gets the highlight.
    for (int i = 0; i < u; ++i) {
        // Clears the highlight and any half-finished pulse.
        transform().localScale = glm::vec3(1.0f);
        GameObject* b = LevelBtns[static_cast<std::size_t>(i)].Get();
        if (!b) continue;
        b->transform().localScale = glm::vec3(1.0f);
        if (b->GetComponent<uieffects::BubbleFast>()) {
            SetPulse(b, false);
            ShowChild(b, 6, false);
        }
    }
    // A Levelno of 0 wraps to a huge unsigned index, which the size tests below reject.
    const auto index = static_cast<std::size_t>(Levelno - 1);
    if (index < LevelBtns.size()) {
        SetPulse(LevelBtns[index].Get(), true);
        ShowChild(LevelBtns[index].Get(), 6, true);
    }
    if (Button* p = play.Get()) {
        p->interactable = true;
        SetPulse(&p->gameObject(), true);
    }
    // All three lists need an entry for the level; testing them together before the first write
    // keeps LevelInfo from being half filled.
    if (index >= radius.size() || index >= dangrouszonetime.size() ||
        index >= turnadospeed.size()) {
        engine().log().Error("Level " + std::to_string(Levelno) +
                             " has no parameters on this screen.");
        return;
    }
    LevelInfo::currentlevel = Levelno;
    LevelInfo::radius = radius[index];
    LevelInfo::dangerZoneTime = static_cast<float>(dangrouszonetime[index]);
    LevelInfo::tornadoSpeed = turnadospeed[index];
    // Reads the time just stored above, so the text has to follow those writes.
    if (Typing1* typing = MissionDescription.Get())
        typing->Typer("HUNT DOWN TORNADO AND STAY FOR " + ShortestText(LevelInfo::dangerZoneTime) +
                          " SECS IN DANGERZONE",
                      0.4f);
    engine().prefs().SetInt(progress::keys::kLevel, Levelno);
    engine().log().Info("Level Loaded");
}

void LevelSelection::LockOk() {
    if (GameObject* dialog = LockDialoge.Get()) dialog->SetActive(false);
    IsLocked = false;
}

void LevelSelection::LeftFun() {
    if (count > 0) {
        const int old = count--;
        Slide(old, kOffScreen, 0.5);
        Slide(count, 0.0f, 0.5);
        SetInteractable(rightbtn.Get(), true);
        // Reaching page 0 falls through to turn the left button off. From page 1, that page slides
        // to +2000, page 0 comes in and left goes dead.
        if (count > 0) return;
    }
    SetInteractable(Leftbtn.Get(), false);
    SetInteractable(rightbtn.Get(), true);
}

void LevelSelection::RightFun() {
    const int pages = static_cast<int>(chapters.size());
    if (count + 1 < pages) {
        const int old = count++;
        Slide(old, -kOffScreen, 0.5);
        Slide(count, 0.0f, 0.5);
        SetInteractable(Leftbtn.Get(), true);
    }
    // Tested after the step, so arriving on the last page turns the right button off: of three
    // pages, going from 1 to 2 does it.
    if (count == pages - 1) {
        SetInteractable(Leftbtn.Get(), true);
        SetInteractable(rightbtn.Get(), false);
    }
}

void LevelSelection::Playbtn() {
    if (GameObject* overlay = Loading.Get()) overlay->SetActive(true);
    gameplay::LoadingManager::LoadThroughInstance(*this, progress::scenenames::kGamePlay);
}

void LevelSelection::Back() {
    // Takes the same steps as CashText::LoadThroughLoadingScreen, so the button and the back key
    // leave this screen alike; change both together.
    engine().prefs().SetString(progress::keys::kGamePlay, "NotGame");
    if (GameObject* overlay = Loading.Get()) overlay->SetActive(true);
    gameplay::LoadingManager::LoadThroughInstance(*this, progress::scenenames::kVehicleSelection);
}

void LevelSelection::Publish(ScriptFace& face) {
    face.SetType("LevelSelection");
    face.Field("IsLocked", IsLocked);
    face.Field("count", static_cast<double>(count));
}

}  // namespace gf::frontend
