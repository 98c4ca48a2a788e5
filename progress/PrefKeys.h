#pragma once

#include <string>

// The saved-preference keys, one name for each text the store knows; the texts are part of the
// saved data of every install and never change.
namespace gf::progress::keys {

// Integer keys.
inline constexpr char kEarning[] = "Earning";
inline constexpr char kTotalEarning[] = "TotalEarning";
inline constexpr char kLevel[] = "Level";
inline constexpr char kUnlockedLevel[] = "UnlockedLevel";
inline constexpr char kVehicle[] = "Vehicle";
inline constexpr char kCar[] = "Car";  // the single-screen showroom's highest owned index
inline constexpr char kPrivacy[] = "Privacy";
inline constexpr char kFreeCash[] = "FreeCash";
inline constexpr char kSound[] = "Sound";
inline constexpr char kMusic[] = "Music";
inline constexpr char kControls[] = "Controls";
inline constexpr char kGraphics[] = "Graphics";
inline constexpr char kQuality[] = "quality";
inline constexpr char kSettingPanel[] = "settingpannel";
inline constexpr char kHand[] = "Hand";
inline constexpr char kFreeCashAdds[] = "FreeCashAdds";
inline constexpr char kSkipLevel[] = "SkipLevel";
inline constexpr char kShowRateUsPanel[] = "ShowRateUsPanel";

// String keys.
inline constexpr char kGamePlay[] = "GamePlay";
inline constexpr char kGameOver[] = "GameOver";
inline constexpr char kIsFreeCash[] = "IsFreeCash";

// The garage's ownership key of vehicle `index`: "Car" and the index, no separator ("Car0").
inline std::string CarOwned(int index) {
    return kCar + std::to_string(index);
}

}  // namespace gf::progress::keys
