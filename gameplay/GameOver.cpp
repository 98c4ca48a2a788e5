/*
 * Turns the outcome stored in the preferences into the results screen. Awake puts the clock back
 * to normal speed and applies the sound settings; Start then unlocks a level if one was earned,
 * shows the panel for the outcome and merges the attempt's cash into the saved balance. The next,
 * restart and home handlers share one path: click sound, an ad call if an AdsLoader is found, the
 * overlay, then Load, which passes the scene name to LoadingManager. Input arrives through
 * preference keys, so the outcome must be written before this scene starts.
 */
#include "gameplay/GameOver.h"

#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "core/Scene.h"
#include "core/ScriptFace.h"
#include "engine/Engine.h"
#include "gameplay/LoadingManager.h"
#include "monetisation/AdsLoader.h"
#include "prefs/PrefsBatch.h"
#include "prefs/SavedPrefs.h"
#include "progress/PrefKeys.h"
#include "progress/SavedCounter.h"
#include "progress/SceneNames.h"
#include "services/Application.h"
#include "services/BuildSettings.h"
#include "services/FrameClock.h"
#include "services/Log.h"
#include "tween/TweenSystem.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "uieffects/BubbleFast.h"

namespace gf::gameplay {

using monetisation::AdsLoader;

void GameOver::Awake() {
    SavedPrefs& prefs = engine().prefs();
    engine().log().Info("GameOver=" + prefs.GetString(progress::keys::kGameOver) +
                        " Earning=" + std::to_string(prefs.GetInt(progress::keys::kTotalEarning)));
    // The crash sequence slows the clock to 0.2 while this scene loads; without the reset the
    // results screen would keep that speed.
    engine().time().SetTimeScale(1.0);
    levelpref = prefs.GetInt(progress::keys::kLevel);
    // Both settings are stored as off switches: 0, which is also the default, means audible.
    if (AudioSource* s = source.Get()) s->mute = prefs.GetInt(progress::keys::kSound, 0) != 0;
    engine().audio().SetListenerVolume(prefs.GetInt(progress::keys::kMusic, 0) != 0 ? 0.0f : 1.0f);
    if (GameObject* dialog = Dialoge.Get())
        engine().tweens().PunchScale(*dialog, {1.5f, 1.5f, 0.0f}, 1.0);
}

void GameOver::Start() {
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->HideBanner();
    engine().application().SetNeverSleep(true);
    SavedPrefs& prefs = engine().prefs();
    PrefsBatch payment(prefs);  // the unlock and the cash land together
    const std::string outcome = prefs.GetString(progress::keys::kGameOver);
    // An outcome that matches none of the three strings shows no panel, yet the payment further
    // down still runs.
    if (outcome == "LevelCompleted") {
        // Only a win on the highest unlocked level opens the next one.
        if (prefs.GetInt(progress::keys::kUnlockedLevel) == prefs.GetInt(progress::keys::kLevel))
            progress::SavedCounter::Add(prefs, progress::keys::kUnlockedLevel, 1);
        if (GameObject* panel = levelComplete.Get()) panel->SetActive(true);
        // A win on level 9 still leads on; on level 10 the next button neither pulses nor reacts.
        const bool hasNext = prefs.GetInt(progress::keys::kLevel) <= 9;
        SetPulse(nextButton.Get(), hasNext);
        if (GameObject* next = nextButton.Get())
            if (Button* button = next->GetComponent<Button>()) button->interactable = hasNext;
    }
    if (outcome == "TimeUp") {
        SetPulse(restart.Get(), true);
        if (GameObject* panel = timeUp.Get()) panel->SetActive(true);
    }
    if (outcome == "Crash") {
        if (GameObject* panel = crash.Get()) panel->SetActive(true);
        SetPulse(restart.Get(), true);
    }
    // Here kTotalEarning holds this attempt's pay and kEarning the running balance. With a balance
    // of 500 and a pay of 200, kEarning becomes 700 while the label shows 200. A crash records a
    // pay of 0, so the balance stays as it was.
    totalEarning = progress::SavedCounter::Saturate(prefs.GetInt(progress::keys::kTotalEarning),
                                                    prefs.GetInt(progress::keys::kEarning));
    prefs.SetInt(progress::keys::kEarning, totalEarning);
    if (Text* label = totalEarningTxt.Get())
        label->text = " $ " + std::to_string(prefs.GetInt(progress::keys::kTotalEarning));
}

void GameOver::SetPulse(GameObject* control, bool on) {
    if (!control) return;
    if (auto* pulse = control->GetComponent<uieffects::BubbleFast>()) pulse->SetEnabled(on);
}

void GameOver::ClickFun() {
    if (AudioSource* s = musicSource.Get()) s->PlayOneShot(clip);
}

void GameOver::RateNow() {
    ClickFun();
    // The identifier is appended directly, so the prefix must already end with any separator.
    engine().application().OpenURL(engine().settings().storePagePrefix +
                                   engine().application().identifier());
}

void GameOver::ShowLoadingOnPhones() {
    if (engine().application().IsPhone())
        if (GameObject* overlay = loading.Get()) overlay->SetActive(true);
}

void GameOver::Load(const std::string& scene) {
    LoadingManager::LoadThroughInstance(*this, scene);
}

void GameOver::NextBtnFun() {
    ClickFun();
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->GameOver_NextAds();
    if (engine().application().IsPhone())
        engine().prefs().SetInt(progress::keys::kShowRateUsPanel, 1);
    // Shown on every platform, while restart and home show it on phones only.
    if (GameObject* overlay = loading.Get()) overlay->SetActive(true);
    Load(progress::scenenames::kLevelSelection);
}

void GameOver::RestartBtnFun() {
    ClickFun();
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->GameOver_RestartAds();
    ShowLoadingOnPhones();
    Load(progress::scenenames::kGamePlay);  // the same level again: its parameters are untouched
}

void GameOver::HomeBtnFun() {
    engine().prefs().SetString(progress::keys::kGamePlay, "Game");
    ClickFun();
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->GameOver_HomeAds();
    ShowLoadingOnPhones();
    Load(progress::scenenames::kMainMenu);
}

void GameOver::Publish(ScriptFace& face) {
    face.SetType("GameOver");
    face.Field("totalEarning", static_cast<double>(totalEarning));
    face.Field("levelpref", static_cast<double>(levelpref));
}

}  // namespace gf::gameplay
