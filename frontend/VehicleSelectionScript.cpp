/*
 * Shows one vehicle at a time and handles choosing or buying it. Each way of browsing hides the
 * old index, shows the new one and refreshes the select label; the arrows stop at the ends instead
 * of wrapping. SelectBtn either saves an owned vehicle and requests the level selection, or opens
 * an offer whose index waits in offeredCar_ for UnlockYes. Ownership has its own saved entry per
 * vehicle, so vehicles can be bought in any order.
 */
#include "frontend/VehicleSelectionScript.h"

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
#include "tween/TweenSystem.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace gf::frontend {

namespace {
Ref<VehicleSelectionScript> liveVehicleSelectionScript;

// Gives 0 for an index outside the list, so stat and price lists shorter than Cars can still be
// read.
int At(const std::vector<int>& values, int i) {
    return i >= 0 && i < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(i)] : 0;
}
}  // namespace

VehicleSelectionScript* VehicleSelectionScript::instance() {
    return liveVehicleSelectionScript.Get();
}

void VehicleSelectionScript::Awake() {
    liveVehicleSelectionScript = this;
}

void VehicleSelectionScript::Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

bool VehicleSelectionScript::Owned(int i) const {
    return engine().prefs().GetInt(progress::keys::CarOwned(i)) == 1;
}

void VehicleSelectionScript::ShowCash() {
    if (Text* t = EarningText.Get())
        t->text = std::to_string(engine().prefs().GetInt(progress::keys::kEarning)) + "$";
}

void VehicleSelectionScript::OnEnable() {
    // Grants vehicle 0 on every enabling, so there is an owned vehicle to select even with fresh
    // preferences.
    engine().prefs().SetInt(progress::keys::CarOwned(0), 1);
    ShowCash();
    ShowVehicle(carindex);
}

void VehicleSelectionScript::Update() {
    // Reads the saved cash every frame, so a change made elsewhere appears without any notice to
    // this class.
    ShowCash();
}

// Only switches the new vehicle on; the caller must first hide the one shown before, or both stay
// visible.
void VehicleSelectionScript::ShowVehicle(int i) {
    if (i >= 0 && i < static_cast<int>(Cars.size())) Show(Cars[static_cast<std::size_t>(i)], true);
    auto bar = [&](const Ref<Slider>& slider, const std::vector<int>& values) {
        if (Slider* s = slider.Get()) s->SetValue(static_cast<float>(At(values, i)));
    };
    bar(Speed, SpeedValue);
    bar(Acceleration, AccelerationValue);
    bar(Handle, HandleValue);
    bar(Grip, GripValue);
    if (Text* t = PriceText.Get()) t->text = std::to_string(At(Price, i)) + "$";
}

void VehicleSelectionScript::HideVehicle(int i) {
    if (i >= 0 && i < static_cast<int>(Cars.size())) Show(Cars[static_cast<std::size_t>(i)], false);
}

// The label is expected on the button's first child; without the button, the child or its text
// nothing happens.
void VehicleSelectionScript::SetLabel(const char* text, int size) {
    GameObject* button = selectbtn.Get();
    Transform* child = button ? button->transform().GetChild(0) : nullptr;
    if (Text* label = child ? child->gameObject().GetComponent<Text>() : nullptr) {
        label->text = text;
        label->fontSize = size;
    }
}

void VehicleSelectionScript::RefreshSelectLabel() {
    if (Owned(carindex)) {
        SetLabel("Select", 60);
    } else {
        SetLabel("  Buy", 80);
    }
}

void VehicleSelectionScript::LeftBtnFun() {
    if (carindex >= 1) {
        HideVehicle(carindex);
        ShowVehicle(--carindex);
        Show(RightBtn, true);
    }
    // Tested after the step, so reaching the end updates the arrows in the same call: from 1,
    // carindex becomes 0 and the left arrow goes at once.
    if (carindex == 0) {
        Show(LeftBtn, false);
        Show(RightBtn, true);
    }
    RefreshSelectLabel();
}

void VehicleSelectionScript::RightBtnFun() {
    const int last = static_cast<int>(Cars.size()) - 1;
    if (carindex < last) {
        HideVehicle(carindex);
        ShowVehicle(++carindex);
        Show(LeftBtn, true);
    }
    // With five vehicles last is 4, so a step from 3 hides the right arrow right away. With none,
    // last is -1 and index 0 enters neither branch.
    if (carindex == last) {
        Show(RightBtn, false);
        Show(LeftBtn, true);
    }
    RefreshSelectLabel();
}

void VehicleSelectionScript::CarSelect(int carno) {
    HideVehicle(carindex);
    carindex = carno;
    ShowVehicle(carindex);
    // These limits are written for five vehicles, 4 being the last, while RightBtnFun takes its
    // end from Cars. A change in the number of vehicles has to be made here too.
    if (carno == 0) {
        Show(LeftBtn, false);
        Show(RightBtn, true);
    } else if (carno >= 1 && carno <= 3) {
        Show(LeftBtn, true);
        Show(RightBtn, true);
    } else if (carno == 4) {
        Show(RightBtn, false);
        Show(LeftBtn, true);
    }
    RefreshSelectLabel();
}

void VehicleSelectionScript::PopIn(const Ref<GameObject>& dialog) {
    GameObject* d = dialog.Get();
    if (!d) return;
    d->SetActive(true);
    if (Transform* panel = d->transform().GetChild(0))
        engine().tweens().PunchScale(panel->gameObject(), {1.3f, 1.3f, 0.0f}, 1.0);
}

bool VehicleSelectionScript::OpenPurchaseDialog() {
    // Cash equal to the price is enough: 500 buys a vehicle priced 500.
    const bool affordable =
        engine().prefs().GetInt(progress::keys::kEarning) >= At(Price, carindex);
    // Without enough cash the index is cleared, so an earlier offer cannot be confirmed
    // afterwards.
    offeredCar_ = affordable ? carindex : -1;
    PopIn(affordable ? UnLockDialoge : InsufficientCashDialoge);
    return affordable;
}

void VehicleSelectionScript::SelectBtn() {
    if (Owned(carindex)) {
        Show(Loading, true);
        if (auto* ads = monetisation::AdsLoader::For(*this)) ads->MainMenu_Ads();
        gameplay::LoadingManager::LoadThroughInstance(*this, progress::scenenames::kLevelSelection);
        // GameManager uses this index to pick from its Players list, so that list and Cars must
        // keep the same order.
        engine().prefs().SetInt(progress::keys::kVehicle, carindex);
        return;
    }
    // Raises the flag that matches the dialog OpenPurchaseDialog is about to choose by the same
    // comparison.
    const bool affordable =
        engine().prefs().GetInt(progress::keys::kEarning) >= At(Price, carindex);
    (affordable ? IsUnlock : IsInsufficeint) = true;
    OpenPurchaseDialog();
}

void VehicleSelectionScript::BuyBtn() {
    OpenPurchaseDialog();
}

void VehicleSelectionScript::UnlockYes() {
    PrefsBatch purchase(engine().prefs());  // ownership and cash land together
    IsUnlock = false;
    Show(UnLockDialoge, false);
    // The offer's own vehicle is bought, at its price, if the cash still covers it.
    const int car = offeredCar_;
    // Cleared before any of the exits below, so a second confirm finds -1 and cannot charge again.
    offeredCar_ = -1;
    // Nothing is charged without an offer or for a vehicle that is already owned.
    if (car < 0 || Owned(car)) return;
    auto& prefs = engine().prefs();
    const int cash = prefs.GetInt(progress::keys::kEarning), price = At(Price, car);
    if (cash < price) {
        IsInsufficeint = true;
        PopIn(InsufficientCashDialoge);
        return;
    }
    prefs.SetInt(progress::keys::CarOwned(car), 1);
    prefs.SetInt(progress::keys::kEarning, cash - price);
    ShowCash();
    RefreshSelectLabel();
}

void VehicleSelectionScript::InsufficeintNo() {
    IsInsufficeint = false;
    Show(InsufficientCashDialoge, false);
}

void VehicleSelectionScript::HandTouched() {
    engine().prefs().SetInt(progress::keys::kHand, 1);
}

void VehicleSelectionScript::Back() {
    // GameManager::Menu writes "Game" under this key before loading the same scene, so the value
    // tells the two ways there apart.
    engine().prefs().SetString(progress::keys::kGamePlay, "NotGame");
    Show(Loading, true);
    gameplay::LoadingManager::LoadThroughInstance(*this, progress::scenenames::kMainMenu);
}

void VehicleSelectionScript::Publish(ScriptFace& face) {
    face.SetType("VehicleSelectionScript");
    face.Field("IsInsufficeint", IsInsufficeint);
    face.Field("IsUnlock", IsUnlock);
    face.Field("carindex", static_cast<double>(carindex));
    face.CallWith("CarSelect", [this](double carno) { CarSelect(static_cast<int>(carno)); });
}

}  // namespace gf::frontend
