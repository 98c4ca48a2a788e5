/*
 * Checks that saved counters clamp at the limits of int instead of wrapping, first in the bare
 * sum, then through the preference store and last through the rewarded-ad component.
 */
#include <gtest/gtest.h>

#include <climits>

#include "monetisation/OnRewardedComplete.h"
#include "prefs/SavedPrefs.h"
#include "progress/SavedCounter.h"
#include "support/TestEngine.h"

namespace gf::test {
namespace {

TEST(SavedCounterTest, SumsStopAtTheEndsOfTheIntRange) {
    const struct {
        // The operands are wider than int, so a sum such as INT_MAX + INT_MAX can be formed before
        // it is clamped.
        long long a, b;
        int sum;
    } cases[] = {
        {2, 3, 5},
        {INT_MAX - 100, 200, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN + 5, -100, INT_MIN},
        {INT_MIN, INT_MAX, -1},
        {-50, 20, -30},
    };
    for (const auto& c : cases) EXPECT_EQ(progress::SavedCounter::Saturate(c.a, c.b), c.sum);
}

TEST(SavedCounterTest, AddWritesTheHeldSumAndAMissingKeyCountsAsZero) {
    auto engine = MakeEngine();
    EXPECT_EQ(progress::SavedCounter::Add(engine->prefs(), "Earning", 100), 100);
    // One below the top, so adding 100 would overflow a plain int sum.
    engine->prefs().SetInt("Earning", INT_MAX - 1);
    EXPECT_EQ(progress::SavedCounter::Add(engine->prefs(), "Earning", 100), INT_MAX);
    EXPECT_EQ(engine->prefs().GetInt("Earning"), INT_MAX);
}

// The free-cash reward on a store edited up to the top: cash stays at the top, never negative.
TEST(SavedCounterTest, TheRewardedCashSaturates) {
    auto engine = MakeEngine();
    auto& reward =
        engine->scene().CreateObject("AdsLoader").AddComponent<monetisation::OnRewardedComplete>();
    engine->prefs().SetInt("FreeCash", 1);
    // Only 30 short of the limit, so the reward has to run into it; TotalEarning already starts
    // there.
    engine->prefs().SetInt("Earning", INT_MAX - 30);
    engine->prefs().SetInt("TotalEarning", INT_MAX);
    reward.GiveReward();
    EXPECT_EQ(engine->prefs().GetInt("Earning"), INT_MAX);
    EXPECT_EQ(engine->prefs().GetInt("TotalEarning"), INT_MAX);
    EXPECT_EQ(engine->prefs().GetInt("FreeCash"), 0);
}

}  // namespace
}  // namespace gf::test
