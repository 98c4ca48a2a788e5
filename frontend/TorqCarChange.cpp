/*
 * Lets the player walk along a row of vehicles and buy the next locked one. Left and Right work
 * out an index, Show makes it current, and CheckUnlockedCars redraws the lock, the buttons and the
 * price from the saved index. A purchase takes two steps: Buy notes the shown index in offeredIdx_
 * and opens the dialog, then YesBuyThisCar tests that index and the cash again before it writes.
 * Cash and the highest owned index live in the preferences and are read afresh for each decision.
 */
#include "frontend/TorqCarChange.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/ScriptFace.h"
#include "engine/Engine.h"
#include "prefs/PrefsBatch.h"
#include "prefs/SavedPrefs.h"
#include "progress/PrefKeys.h"
#include "progress/SavedCounter.h"
#include "services/FrameClock.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace gf::frontend {

namespace {
// Written in Start, so an instance that starts later takes the place of an earlier one.
Ref<TorqCarChange> liveTorqCarChange;
}

TorqCarChange* TorqCarChange::Instance() {
    return liveTorqCarChange.Get();
}

int TorqCarChange::GetEarning() const {
    return engine().prefs().HasKey(progress::keys::kEarning)
               ? engine().prefs().GetInt(progress::keys::kEarning)
               : 0;
}

int TorqCarChange::GetCar() const {
    return engine().prefs().HasKey(progress::keys::kCar)
               ? engine().prefs().GetInt(progress::keys::kCar)
               : 0;
}

void TorqCarChange::Start() {
    liveTorqCarChange = this;
    if (!Cars.empty()) activeObject = Cars[0];
    SetupEarning();
    // Gives the price a first text; CheckUnlockedCars sets it again from the saved index.
    SetupPrice(0);
    CheckUnlockedCars();
}

void TorqCarChange::Update() {
    if (Cars.empty()) return;
    GameObject* car = Cars[static_cast<std::size_t>(activeObjectIdx)].Get();
    if (!car) return;
    const glm::vec3 target = car->transform().position() + cameraOffset;
    // The share of the remaining way covered this frame: 0.18 for a frame of 0.02 s. The cap of 1
    // matters above about 0.11 s, where the rig would otherwise overshoot the vehicle.
    const float k = std::min(1.0f, static_cast<float>(engine().time().deltaTime()) * 9.0f);
    transform().SetPosition(glm::mix(transform().position(), target, k));
}

void TorqCarChange::SetupEarning() {
    if (Text* t = earningText.Get()) t->text = std::to_string(GetEarning());
}

void TorqCarChange::SetupPrice(int cars) {
    Text* t = priceText.Get();
    if (!t) return;
    // One saved index describes all ownership: with 1 saved, vehicles 0 and 1 are owned and 2
    // onward are locked.
    const bool locked = cars < activeObjectIdx;
    t->text = locked && activeObjectIdx < static_cast<int>(prices.size())
                  ? std::to_string(prices[static_cast<std::size_t>(activeObjectIdx)])
                  : "Owned";
}

// Must run after any change of the shown index or of the saved one. With 1 saved, index 2 is
// locked but can be bought, as 1 + 1 < 2 is false; index 3 is locked and its buy button goes dead.
void TorqCarChange::CheckUnlockedCars() {
    const int cars = GetCar();
    const bool locked = cars < activeObjectIdx;
    if (Image* lock = lockImage.Get()) lock->gameObject().SetActive(locked);
    if (Button* b = StartBtn.Get()) b->interactable = !locked;
    if (Button* b = BuyButton.Get()) b->interactable = locked;
    // Only the next vehicle in line can be bought.
    if (cars + 1 < activeObjectIdx)
        if (Button* b = BuyButton.Get()) b->interactable = false;
    SetupPrice(cars);
}

// Makes a vehicle current without deactivating the former one, since they stand side by side and
// Update glides the rig across. The index must lie inside Cars; Left and Right see to that by
// wrapping.
void TorqCarChange::Show(int index) {
    activeObjectIdx = index;
    GameObject* car = Cars[static_cast<std::size_t>(index)].Get();
    if (car) car->SetActive(true);
    if (index < static_cast<int>(specs.size()))
        if (Image* card = specs[static_cast<std::size_t>(index)].Get())
            if (Image* shown = SpecImage.Get()) {
                shown->sprite = card->sprite;
                shown->color = card->color;
                ShowCardWords(card->gameObject(), shown->gameObject());
            }
    activeObject = car;
    CheckUnlockedCars();
}

void TorqCarChange::Left() {
    if (Cars.empty()) return;
    // Wraps at the start: with five vehicles, left of 0 is 4.
    Show(activeObjectIdx == 0 ? static_cast<int>(Cars.size()) - 1 : activeObjectIdx - 1);
}

void TorqCarChange::Right() {
    if (Cars.empty()) return;
    // Wraps at the end: with five vehicles, 4 + 1 reaches the size and gives 0.
    Show(activeObjectIdx + 1 >= static_cast<int>(Cars.size()) ? 0 : activeObjectIdx + 1);
}

// The BuySprites entries serve as templates whose picture, tint and words are copied onto the
// dialog. Entry 0 is the face for too little cash and entry 1 the one to confirm; an entry past
// the end changes nothing.
void TorqCarChange::Face(int sprite) {
    if (sprite >= static_cast<int>(BuySprites.size())) return;
    Image* face = BuySprites[static_cast<std::size_t>(sprite)].Get();
    Image* dialog = buyDialog ? buyDialog->GetComponent<Image>() : nullptr;
    if (face && dialog) {
        dialog->sprite = face->sprite;
        dialog->color = face->color;
        ShowFaceWords(face->gameObject());
    }
}

void TorqCarChange::ShowCardWords(const GameObject& card, GameObject& shown) {
    // A card may carry words (the vehicle's name and ratings); they go with its picture.
    const Text* words = card.GetComponent<Text>();
    Text* label = shown.GetComponent<Text>();
    if (words && label) label->text = words->text;
}

void TorqCarChange::ShowFaceWords(const GameObject& face) {
    // A face may carry words; "{price}" in them stands for the shown vehicle's price.
    const Text* words = face.GetComponent<Text>();
    Text* label = buyDialog ? buyDialog->GetComponent<Text>() : nullptr;
    if (!words || !label) return;
    std::string text = words->text;
    // Replaces the first "{price}" only; 7 is the length of that mark. At a price of 2500, "Pay
    // {price}" becomes "Pay 2500".
    if (const std::size_t at = text.find("{price}"); at != std::string::npos)
        text.replace(at, 7, std::to_string(PriceOfShown()));
    label->text = text;
}

int TorqCarChange::PriceOfShown() const {
    return activeObjectIdx >= 0 && activeObjectIdx < static_cast<int>(prices.size())
               ? prices[static_cast<std::size_t>(activeObjectIdx)]
               : 0;
}

// Relies on the order of the dialog's children: the first is the dismiss control, the second the
// confirm control.
void TorqCarChange::DialogControls(bool dismiss, bool confirm) {
    GameObject* dialog = buyDialog.Get();
    if (!dialog) return;
    if (Transform* c = dialog->transform().GetChild(0)) c->gameObject().SetActive(dismiss);
    if (Transform* c = dialog->transform().GetChild(1)) c->gameObject().SetActive(confirm);
}

int TorqCarChange::PriceOf(int index) const {
    return index >= 0 && index < static_cast<int>(prices.size())
               ? prices[static_cast<std::size_t>(index)]
               : 0;
}

void TorqCarChange::OfferFaces(bool affordable) {
    Face(affordable ? 1 : 0);
    DialogControls(true, affordable);
}

void TorqCarChange::Buy() {
    if (GameObject* d = buyDialog.Get()) d->SetActive(true);
    // Fixed at opening, so browsing on while the dialog is up cannot change which vehicle gets
    // bought.
    offeredIdx_ = activeObjectIdx;
    OfferFaces(GetEarning() >= PriceOf(offeredIdx_));
}

void TorqCarChange::YesBuyThisCar() {
    // Only the vehicle the dialog was opened for, only as the next in line, only with the cash.
    const int car = offeredIdx_;
    // Also turns away a confirm without an offer: offeredIdx_ is then -1, which cannot equal a
    // saved index of 0 or more plus one. CloseBuyDialog resets it, so a repeated confirm ends
    // here.
    if (car != GetCar() + 1) {
        CloseBuyDialog();
        return;
    }
    const int cash = GetEarning(), price = PriceOf(car);
    // The cash may have changed since Buy looked at it. If it no longer suffices, the dialog stays
    // open with the low-cash face and no confirm control.
    if (cash < price) {
        OfferFaces(false);
        return;
    }
    PrefsBatch purchase(engine().prefs());  // ownership and cash land together
    engine().prefs().SetInt(progress::keys::kEarning, cash - price);
    SetupEarning();
    engine().prefs().SetInt(progress::keys::kCar, progress::SavedCounter::Saturate(GetCar(), 1));
    SetupCars();
    CloseBuyDialog();
}

void TorqCarChange::SetupCars() {
    if (activeObjectIdx < static_cast<int>(Cars.size()))
        if (GameObject* car = Cars[static_cast<std::size_t>(activeObjectIdx)].Get())
            car->SetActive(true);
    CheckUnlockedCars();
}

// Withdraws the offer as well as hiding the dialog. The face and controls left here do not matter
// to the next opening, because Buy sets both through OfferFaces.
void TorqCarChange::CloseBuyDialog() {
    offeredIdx_ = -1;
    Face(1);
    DialogControls(false, false);
    if (GameObject* d = buyDialog.Get()) d->SetActive(false);
}

void TorqCarChange::DisableCars() {
    for (const auto& c : Cars)
        if (GameObject* o = c.Get()) o->SetActive(false);
}

void TorqCarChange::Publish(ScriptFace& face) {
    face.SetType("TorqCarChange");
    face.Field("activeObjectIdx", static_cast<double>(activeObjectIdx));
    // No control of the layout calls these.
    face.Call("DisableCars", [this] { DisableCars(); });
    face.Call("SetupCars", [this] { SetupCars(); });
    face.Call("CheckUnlockedCars", [this] { CheckUnlockedCars(); });
}

}  // namespace gf::frontend
