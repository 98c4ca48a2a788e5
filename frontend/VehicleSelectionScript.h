#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Ref.h"

namespace gf {
class Slider;
class Text;
}  // namespace gf

namespace gf::frontend {

// The garage: one vehicle at a time with its stat bars and price, browsing, buying with cash,
// and choosing an owned vehicle to play.
class VehicleSelectionScript : public Component {
  public:
    static VehicleSelectionScript* instance();

    Ref<GameObject> Loading;
    Ref<GameObject> UnLockDialoge;
    Ref<GameObject> InsufficientCashDialoge;
    std::vector<Ref<GameObject>> Cars;
    std::vector<int> Price;
    Ref<Slider> Speed, Acceleration, Handle, Grip;
    std::vector<int> SpeedValue, AccelerationValue, HandleValue, GripValue;
    bool IsInsufficeint = false;
    bool IsUnlock = false;
    Ref<Text> PriceText;
    Ref<Text> EarningText;
    Ref<GameObject> LeftBtn, RightBtn;
    int carindex = 0;
    Ref<GameObject> selectbtn;

    void LeftBtnFun();
    void RightBtnFun();
    void CarSelect(int carno);
    void SelectBtn();
    void BuyBtn();
    void UnlockYes();
    void InsufficeintNo();
    void HandTouched();
    void Back();

    void Publish(ScriptFace& face) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void ShowVehicle(int i);
    void HideVehicle(int i);
    void RefreshSelectLabel();
    void SetLabel(const char* text, int size);
    // Opens the unlock offer for the shown vehicle, or the not-enough-cash dialog; returns true
    // for the offer.
    bool OpenPurchaseDialog();
    void PopIn(const Ref<GameObject>& dialog);
    void ShowCash();
    bool Owned(int i) const;
    static void Show(const Ref<GameObject>& object, bool shown);

    int offeredCar_ = -1;  // the vehicle the open unlock offer is for; -1 without one
};

}  // namespace gf::frontend
