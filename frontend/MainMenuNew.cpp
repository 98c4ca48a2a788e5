/*
 * Runs the main menu with its cash display, its privacy panel and the way on to vehicle selection.
 * A privacy value in the prefs decides in Start whether the panel opens. CashText keeps its own
 * Privacy flag for the back key, so opening or closing the panel has to update that flag too.
 */
#include "frontend/MainMenuNew.h"

#include "core/GameObject.h"
#include "engine/Engine.h"
#include "frontend/CashText.h"
#include "gameplay/LoadingManager.h"
#include "monetisation/AdsLoader.h"
#include "prefs/SavedPrefs.h"
#include "progress/PrefKeys.h"
#include "progress/SceneNames.h"
#include "services/Application.h"
#include "services/BuildSettings.h"
#include "ui/Text.h"

namespace gf::frontend {

namespace {
Ref<MainMenuNew> liveMainMenuNew;
}

MainMenuNew* MainMenuNew::instance() {
    return liveMainMenuNew.Get();
}

void MainMenuNew::ShowCash() {
    if (Text* t = EarningText.Get())
        t->text = "$" + std::to_string(engine().prefs().GetInt(progress::keys::kEarning));
}

void MainMenuNew::OnEnable() {
    engine().application().SetNeverSleep(true);
    ShowCash();
    liveMainMenuNew = this;
    // Shown only while the pref reads "Game"; the back paths in CashText and LevelSelection store
    // "NotGame".
    if (GameObject* panel = UnlockDialoge.Get())
        panel->SetActive(engine().prefs().GetString(progress::keys::kGamePlay) == "Game");
}

void MainMenuNew::Start() {
    const int privacy = engine().prefs().GetInt(progress::keys::kPrivacy);
    if (privacy == 0) {
        if (GameObject* panel = PrivacyPolicy.Get()) panel->SetActive(true);
        // CashText registers itself in Awake, so it must have woken by now for the flag to be set.
        if (CashText* cash = CashText::instance()) cash->Privacy = true;
    } else if (privacy == 1) {
        if (GameObject* panel = PrivacyPolicy.Get()) panel->SetActive(false);
    }
}

void MainMenuNew::Update() {
    // Read again each frame, so a changed balance appears without any notice to this screen.
    ShowCash();
}

void MainMenuNew::Play() {
    // A missing ads loader does not hold up the load.
    if (auto* ads = monetisation::AdsLoader::For(*this)) ads->MainMenu_Ads();
    if (GameObject* overlay = Loading.Get()) overlay->SetActive(true);
    gameplay::LoadingManager::LoadThroughInstance(*this, progress::scenenames::kVehicleSelection);
}

void MainMenuNew::RateUs() {
    engine().application().OpenURL(engine().settings().storePagePrefix +
                                   engine().application().identifier());
}

void MainMenuNew::MoreApp() {
    engine().application().OpenURL(engine().settings().developerPage);
}

void MainMenuNew::VisitWeb() {
    engine().application().OpenURL(engine().settings().privacyPage);
    // Opening the privacy page counts as acceptance, as AcceptFunc does, so the next Start keeps
    // the panel closed.
    engine().prefs().SetInt(progress::keys::kPrivacy, 1);
}

void MainMenuNew::PrivacyPolicyOpen() {
    if (CashText* cash = CashText::instance()) cash->Privacy = true;
    if (GameObject* panel = PrivacyPolicy.Get()) panel->SetActive(true);
}

void MainMenuNew::AcceptFunc() {
    if (CashText* cash = CashText::instance()) cash->Privacy = false;
    if (GameObject* panel = PrivacyPolicy.Get()) panel->SetActive(false);
    // With 1 stored, CashText's back key also handles the settings, free-cash and privacy panels.
    engine().prefs().SetInt(progress::keys::kPrivacy, 1);
}

}  // namespace gf::frontend
