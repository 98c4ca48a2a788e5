/*
 * Runs a level from the spawn of the saved vehicle to the load of the next scene. Update polls the
 * two outcome flags, and GameOver turns a raised one into saved results and a scene load, then
 * sets IsGame so that this happens once. TimeControl raises failCondition when the time is up.
 * Pause and the exit dialog slow the time scale instead of stopping it, and closing them sets it
 * back to 1. The spawn event hands the new vehicle to its subscribers, such as
 * FollowCameraSpawnLink.
 */
#include "gameplay/GameManager.h"

#include <cmath>
#include <cstdio>

#include "core/Scene.h"
#include "core/ScriptFace.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "gameplay/LoadingManager.h"
#include "input/Input.h"
#include "monetisation/AdsLoader.h"
#include "prefs/PrefsBatch.h"
#include "prefs/SavedPrefs.h"
#include "progress/PrefKeys.h"
#include "progress/SavedCounter.h"
#include "progress/SceneNames.h"
#include "services/Application.h"
#include "services/FrameClock.h"
#include "services/Log.h"
#include "ui/Text.h"

namespace gf::gameplay {

using monetisation::AdsLoader;

// Belongs to the class rather than to an instance, so listeners can subscribe before a GameManager
// exists.
PlayerSpawned GameManager::OnPLayerSPawned;

namespace {
Ref<GameManager> liveGameManager;
}

GameManager* GameManager::Instance() {
    return liveGameManager.Get();
}

void GameManager::Start() {
    liveGameManager = this;  // before the spawn: the tornado's spawn handler reads Instance()
    SpawnPlayer();
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->ShowBanner_TopRight();
}

void GameManager::SpawnPlayer() {
    if (Players.empty()) {
        engine().log().Error("GameManager has no vehicle templates in Players; nothing to spawn.");
        return;
    }
    int index = engine().prefs().GetInt(progress::keys::kVehicle, 0);
    // The saved index may not fit this scene's list: with five templates, both 5 and -1 fall back
    // to 0.
    if (index < 0 || index >= static_cast<int>(Players.size())) {
        engine().log().Warning("Saved vehicle " + std::to_string(index) + " is not among the " +
                               std::to_string(Players.size()) +
                               " vehicles of this scene; spawning vehicle 0.");
        index = 0;
    }
    glm::vec3 position(0.0f);
    // glm takes w first here, so this is no rotation. It and the origin are used when there is no
    // first spawn point.
    glm::quat rotation(1, 0, 0, 0);
    if (!spawnPoints.empty() && spawnPoints[0]) {
        position = spawnPoints[0]->transform().position();
        rotation = spawnPoints[0]->transform().rotation();
    }
    GameObject& vehicle =
        scene().Instantiate(Players[static_cast<std::size_t>(index)], position, rotation);
    vehicle.SetName("player");  // scripts and tools find the spawned vehicle by this name
    // Set before the event goes out, so a handler can already read playerObj.
    playerObj = &vehicle;
    OnPLayerSPawned.Invoke(vehicle);
}

void GameManager::Update() {
    // IsGame is false while the level is undecided and becomes true once its outcome is settled or
    // dropped.
    if (!IsGame) GameOver();
    HandleBackKey();
}

void GameManager::GameOver() {
    if ((missionCondition || failCondition) && LeavingAlready()) return;
    // A win takes precedence when both flags are up.
    if (missionCondition) {
        // Set at once, because the load is asynchronous and Update keeps running meanwhile;
        // otherwise the next frame would save and load again.
        IsGame = true;
        updated = true;
        HideBanner();
        {
            PrefsBatch outcome(engine().prefs());  // the outcome and its pay land together
            engine().prefs().SetInt(progress::keys::kTotalEarning, 200);
            engine().prefs().SetString(progress::keys::kGameOver, "LevelCompleted");
        }
        engine().scenes().LoadSceneAsync(progress::scenenames::kGameOver);
        // The level plays on at a fifth of its speed while the results scene loads.
        engine().time().SetTimeScale(0.2);
    } else if (failCondition) {
        IsGame = true;
        HideBanner();
        {
            PrefsBatch outcome(engine().prefs());
            engine().prefs().SetInt(progress::keys::kTotalEarning, 0);
            engine().prefs().SetString(progress::keys::kGameOver, "Crash");
        }
        engine().scenes().LoadSceneAsync(progress::scenenames::kGameOver);
    }
}

bool GameManager::LeavingAlready() {
    // Restart or menu was chosen first: that load goes on, so no outcome is written that the
    // results screen would never pay.
    if (!engine().scenes().LoadPending()) return false;
    // Settles the level without an outcome, so Update stops asking and the message is logged once.
    IsGame = true;
    engine().log().Info("The level is being left; its outcome is not recorded.");
    return true;
}

// The key acts by state: with nothing open it brings up the exit dialog, during a pause it
// resumes, and otherwise it closes the dialog. Pause is tested before the dialog, so if both flags
// are set the first press ends the pause.
void GameManager::HandleBackKey() {
    if (!engine().input().BackKeyDown()) return;
    if (!IsPause && !IsExit) {
        HideBanner();
        // Almost still but not zero: a real second counts as 0.001 of scaled time.
        engine().time().SetTimeScale(0.001);
        if (ExitDialoge) ExitDialoge->SetActive(true);
        IsExit = true;
    } else if (IsPause) {
        Resume();
        ShowBanner();
    } else {
        engine().time().SetTimeScale(1.0);
        if (ExitDialoge) ExitDialoge->SetActive(false);
        IsExit = false;
    }
}

void GameManager::ShowBanner() {
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->ShowBanner();
}

void GameManager::HideBanner() {
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->HideBanner();
}

void GameManager::PauseGame() {
    HideBanner();
    IsPause = true;
    // A fiftieth of normal speed, so 50 real seconds of pause pass as one scaled second.
    engine().time().SetTimeScale(0.02);
    if (PausePanel) PausePanel->SetActive(true);
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->PauseMenuAds();
}

void GameManager::Resume() {
    ShowBanner();
    engine().time().SetTimeScale(1.0);
    if (PausePanel) PausePanel->SetActive(false);
    IsPause = false;
}

void GameManager::ExitYes() {
    engine().application().Quit();
}

void GameManager::ExitNo() {
    IsExit = false;
    if (ExitDialoge) ExitDialoge->SetActive(false);
    engine().time().SetTimeScale(1.0);  // as the back key's close does: the game plays on
}

void GameManager::Restart() {
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->Pause_RestartAds();
    if (Loading) Loading->SetActive(true);
    HideBanner();
    LoadingManager::LoadThroughInstance(*this, progress::scenenames::kGamePlay);
    engine().time().SetTimeScale(1.0);  // every platform: the next scene must not crawl
}

void GameManager::Menu() {
    HideBanner();
    engine().prefs().SetString(progress::keys::kGamePlay, "Game");
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->Pause_HomeAds();
    if (Loading) Loading->SetActive(true);
    LoadingManager::LoadThroughInstance(*this, progress::scenenames::kMainMenu);
    // Undoes the slow scale of the pause panel or exit dialog, which would otherwise last beyond
    // this level.
    engine().time().SetTimeScale(1.0);
}

void GameManager::IncreamentEarning(int inc) {
    progress::SavedCounter::Add(engine().prefs(), progress::keys::kEarning, inc);
}

std::string GameManager::ClockText(double seconds) {
    // The standard time-span text: [-][d.]hh:mm:ss[.fffffff].
    const long long ticks = std::llround(seconds * 1e7);
    const long long total = std::llabs(ticks);
    const long long fraction = total % 10000000;
    const long long whole = total / 10000000;
    const long long days = whole / 86400;
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%s", ticks < 0 ? "-" : "");
    if (days > 0)
        n += std::snprintf(buffer + n, sizeof buffer - static_cast<size_t>(n), "%lld.", days);
    // The remainders drop what the larger units already hold: 3725 whole seconds give 01:02:05.
    n += std::snprintf(buffer + n, sizeof buffer - static_cast<size_t>(n), "%02lld:%02lld:%02lld",
                       (whole / 3600) % 24, (whole / 60) % 60, whole % 60);
    // Padding to seven digits keeps the leading zeros: 0.05 s is 500000 units and is written as
    // .0500000.
    if (fraction != 0)
        std::snprintf(buffer + n, sizeof buffer - static_cast<size_t>(n), ".%07lld", fraction);
    const std::string span(buffer);
    // substr throws when it starts beyond the end of the string, so the start is checked first.
    auto part = [&](std::size_t from, std::size_t count) {
        return from < span.size() ? span.substr(from, count) : std::string();
    };
    // Cuts from the last minute digit to the seconds: 75 s reads 00:01:15 and gives "1:15".
    if (seconds >= 60.0) return part(4, 4);
    // Below a minute only the two second digits are kept: 42.5 s reads 00:00:42.5000000 and gives
    // "42 Sec".
    return part(6, 2) + " Sec";
}

// Update does not call this, so the clock runs only while a caller drives it, once a frame. The
// text and the test use the value from before the subtraction, so a time that runs out here raises
// failCondition on the next call.
void GameManager::TimeControl() {
    if (Text* text = timeText.Get()) text->text = ClockText(levelTime);
    if (levelTime <= 0.0f) failCondition = true;
    levelTime -= static_cast<float>(engine().time().deltaTime());
}

// The calls capture this, so the face must not be used once the manager is gone.
void GameManager::Publish(ScriptFace& face) {
    face.SetType("GameManager");
    face.Field("missionCondition", missionCondition);
    face.Field("failCondition", failCondition);
    face.Field("IsGame", IsGame);
    face.Field("IsPause", IsPause);
    face.Field("IsExit", IsExit);
    face.Field("levelTime", static_cast<double>(levelTime));
    face.Call("PauseGame", [this] { PauseGame(); });
    face.Call("Resume", [this] { Resume(); });
    face.Call("ExitYes", [this] { ExitYes(); });
    face.Call("ExitNo", [this] { ExitNo(); });
    face.Call("Restart", [this] { Restart(); });
    face.Call("Menu", [this] { Menu(); });
    face.CallWith("IncreamentEarning",
                  [this](double inc) { IncreamentEarning(static_cast<int>(inc)); });
    face.Call("TimeControl", [this] { TimeControl(); });
}

}  // namespace gf::gameplay
