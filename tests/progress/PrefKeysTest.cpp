/*
 * Pins the exact text of the preference keys, both the fixed constants and the per-car ownership
 * keys built from an index. The expected texts are written out here instead of being derived, so
 * an edit to a constant fails the test.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "progress/PrefKeys.h"

namespace gf::test {
namespace {

namespace keys = progress::keys;

// Every install's saved progress is stored under these texts: a renamed constant would lose it.
TEST(PrefKeysTest, KeysKeepTheirSavedTexts) {
    const struct {
        // Case and spelling are part of the key: "quality" and "settingpannel" must stay just as
        // they are to find existing values.
        std::string_view key, text;
    } cases[] = {
        {keys::kEarning, "Earning"},
        {keys::kTotalEarning, "TotalEarning"},
        {keys::kLevel, "Level"},
        {keys::kUnlockedLevel, "UnlockedLevel"},
        {keys::kVehicle, "Vehicle"},
        {keys::kCar, "Car"},
        {keys::kPrivacy, "Privacy"},
        {keys::kFreeCash, "FreeCash"},
        {keys::kSound, "Sound"},
        {keys::kMusic, "Music"},
        {keys::kControls, "Controls"},
        {keys::kGraphics, "Graphics"},
        {keys::kQuality, "quality"},
        {keys::kSettingPanel, "settingpannel"},
        {keys::kHand, "Hand"},
        {keys::kFreeCashAdds, "FreeCashAdds"},
        {keys::kSkipLevel, "SkipLevel"},
        {keys::kShowRateUsPanel, "ShowRateUsPanel"},
        {keys::kGamePlay, "GamePlay"},
        {keys::kGameOver, "GameOver"},
        {keys::kIsFreeCash, "IsFreeCash"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.key, c.text);
}

TEST(PrefKeysTest, OwnershipKeysAreCarAndTheIndexWithoutSeparatorOrLeadingZeros) {
    const struct {
        int index;
        // Index 0 must still give a digit, and 10 and 123 show that longer numbers are not padded
        // or split.
        std::string_view text;
    } cases[] = {{0, "Car0"}, {4, "Car4"}, {10, "Car10"}, {123, "Car123"}};
    for (const auto& c : cases) EXPECT_EQ(keys::CarOwned(c.index), c.text);
}

}  // namespace
}  // namespace gf::test
