/*
 * Opens and closes the exit, settings and free-cash dialogs and decides what a back-key press does
 * in the running scene. Each dialog has a flag, set on opening and cleared on closing, and the
 * back-key code reads these flags rather than the dialogs' active state to find what to close.
 * Update picks a handler by scene name, and a handler does one step for each press. Awake stores
 * the component in a live reference through which other screens reach it.
 */
#include "frontend/CashText.h"

#include "core/Scene.h"
#include "core/ScriptFace.h"
#include "engine/Engine.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenuNew.h"
#include "frontend/VehicleSelectionScript.h"
#include "gameplay/LoadingManager.h"
#include "input/Input.h"
#include "monetisation/AdsLoader.h"
#include "prefs/SavedPrefs.h"
#include "progress/PrefKeys.h"
#include "progress/SceneNames.h"
#include "services/Application.h"
#include "tween/TweenSystem.h"

namespace gf::frontend {

namespace {
Ref<CashText> liveCashText;
}

CashText* CashText::instance() {
    return liveCashText.Get();
}

void CashText::Awake() {
    // The latest instance to wake replaces the earlier one, and before any has woken instance()
    // has nothing to return, so callers test for null.
    liveCashText = this;
}

void CashText::PopIn(GameObject* dialog) {
    if (!dialog) return;
    dialog->SetActive(true);
    // Only the first child is punched, so the dialog's root keeps its own scale.
    if (Transform* panel = dialog->transform().GetChild(0))
        engine().tweens().PunchScale(panel->gameObject(), {1.5f, 1.5f, 0.0f}, 1.0);
}

void CashText::Hide(GameObject* dialog) {
    if (dialog) dialog->SetActive(false);
}

void CashText::ExitFunc() {
    PopIn(ExitDialoge.Get());
    // Set even when no dialog is assigned, because PopIn merely returns on null; the back key then
    // still sees an open dialog.
    isexit = true;
}
void CashText::ExitYes() {
    engine().application().Quit();
}
void CashText::ExitNo() {
    Hide(ExitDialoge.Get());
    isexit = false;
}
void CashText::SettingFunc() {
    PopIn(SettingDialoge.Get());
    issetting = true;
}
void CashText::SettingFuncBack() {
    Hide(SettingDialoge.Get());
    issetting = false;
}
void CashText::WatchVideoFuncShow() {
    PopIn(WatchVideo.Get());
    isfreecash = true;
}
void CashText::WatchVideoFunc() {
    CloseFreeCash();
}

void CashText::CloseFreeCash() {
    Hide(WatchVideo.Get());
    isfreecash = false;
}

void CashText::FreeCashAd() {
    // Tested before the offer closes, so without a connection the dialog stays up and the player
    // can try again.
    if (engine().application().internetReachability() == NetworkReachability::NotReachable) {
        engine().application().ShowNotice("No Internet");
        return;
    }
    CloseFreeCash();
    if (auto* ads = monetisation::AdsLoader::For(*this)) ads->FreeCash();
}

void CashText::LoadThroughLoadingScreen(GameObject* overlay, const char* scene) {
    // MainMenuNew::OnEnable shows its unlock panel only for the value "Game", so this keeps that
    // panel hidden after leaving this way.
    engine().prefs().SetString(progress::keys::kGamePlay, "NotGame");
    if (overlay) overlay->SetActive(true);
    gameplay::LoadingManager::LoadThroughInstance(*this, scene);
}

void CashText::Update() {
    if (!engine().input().BackKeyDown()) return;
    const std::string& scene = engine().scene().name();
    if (scene == progress::scenenames::kLevelSelection) BackInLevelSelection();
    if (scene == progress::scenenames::kModeSelection) BackInModeSelection();
    if (scene == progress::scenenames::kVehicleSelection) BackInVehicleSelection();
    if (scene == progress::scenenames::kMainMenu) BackInMainMenu();
}

// Peels off one layer per press: the free-cash offer, then the lock dialog, then the screen. With
// both dialogs open, the third press starts the load.
void CashText::BackInLevelSelection() {
    LevelSelection* screen = LevelSelection::instance();
    if (isfreecash) {
        CloseFreeCash();
    } else if (screen && screen->IsLocked) {
        screen->IsLocked = false;
        Hide(screen->LockDialoge.Get());
    } else if (screen) {
        LoadThroughLoadingScreen(screen->Loading.Get(), progress::scenenames::kVehicleSelection);
    }
}

void CashText::BackInModeSelection() {
    if (isfreecash) {
        CloseFreeCash();
    } else {
        engine().prefs().SetString(progress::keys::kGamePlay, "NotGame");
    }
}

void CashText::BackInVehicleSelection() {
    VehicleSelectionScript* screen = VehicleSelectionScript::instance();
    if (!screen) return;
    const bool T = issetting, F = isfreecash, I = screen->IsInsufficeint, U = screen->IsUnlock;
    // Rows exclude each other; any other combination does nothing.
    if (T && !F && !I && !U) {
        SettingFuncBack();
    } else if (!T && F && !U) {
        CloseFreeCash();
    } else if (!T && !F && I && !U) {
        screen->IsInsufficeint = false;
        Hide(screen->InsufficientCashDialoge.Get());
    } else if (!T && !F && !I && U) {
        screen->IsUnlock = false;
        Hide(screen->UnLockDialoge.Get());
    } else if (!T && !F && !I && !U) {
        LoadThroughLoadingScreen(screen->Loading.Get(), progress::scenenames::kMainMenu);
    }
}

void CashText::BackInMainMenu() {
    const int accepted = engine().prefs().GetInt(progress::keys::kPrivacy);
    // While the stored value is 0 the back key just toggles the exit dialog, so it cannot dismiss
    // the privacy panel.
    if (accepted == 0) {
        if (!isexit) {
            ExitFunc();
        } else {
            ExitNo();
        }
        return;
    }
    if (accepted != 1) return;
    const bool X = isexit, T = issetting, F = isfreecash, P = Privacy;
    if (!X && !T && !F && !P) {
        ExitFunc();
    } else if (X) {
        // An open exit dialog wins over the others: with exit and settings both open, the first
        // press closes exit and the second closes settings.
        ExitNo();
    } else if (T && !F && !P) {
        SettingFuncBack();
    } else if (!T && F && !P) {
        CloseFreeCash();
    } else if (!T && !F && P) {
        MainMenuNew* menu = MainMenuNew::instance();
        GameObject* panel = menu ? menu->PrivacyPolicy.Get() : nullptr;
        // The flag is cleared only together with a panel that is really showing, which keeps the
        // two in step.
        if (panel && panel->activeInHierarchy()) {
            Privacy = false;
            panel->SetActive(false);
        }
    }
}

void CashText::Publish(ScriptFace& face) {
    face.SetType("CashText");
    face.Field("isexit", isexit);
    face.Field("issetting", issetting);
    face.Field("isfreecash", isfreecash);
    face.Field("Privacy", Privacy);
}

}  // namespace gf::frontend
