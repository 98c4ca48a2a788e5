/*
 * Opens the "Game Over" scene on a prepared store and checks what it does at start: choose a
 * panel, unlock the next level, pay TotalEarning into Earning and restore the time scale. The
 * buttons are then clicked to see which scene, advertisement request or store page follows. Each
 * Open builds a new engine, so one test can examine several stores in turn. LevelInfo is static
 * and is not part of that engine, so a test that depends on the level played sets it separately.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "engine/SceneManager.h"
#include "monetisation/AdsLoader.h"
#include "prefs/SavedPrefs.h"
#include "progress/LevelInfo.h"
#include "scenes/BuildScenes.h"
#include "services/Application.h"
#include "services/BuildSettings.h"
#include "services/FrameClock.h"
#include "services/Log.h"
#include "support/TestEngine.h"
#include "ui/Button.h"
#include "ui/CanvasRect.h"
#include "ui/Text.h"
#include "uieffects/BubbleFast.h"

namespace gf::test {
namespace {

// The tests fill this by position, so the order of the fields is part of every call: outcome,
// level, unlocked, earning, total, sound, music. For the last two, 0 means on and 1 means off.
struct Saved {
    std::string outcome;
    int level = 1, unlocked = 1, earning = 0, total = 0, sound = 0, music = 0;
};

struct GameOverTest : ::testing::Test {
    std::unique_ptr<Engine> engine;

    // This has to return void, because ASSERT_TRUE leaves the function with a plain return. A
    // failed switch ends Open but not the test that called it.
    void Open(const Saved& s, RuntimePlatform platform = RuntimePlatform::Android) {
        engine = std::make_unique<Engine>();
        engine->application().SetPlatform(platform);
        engine->scenes().SetBuildList(scenes::BuildScenes());
        engine->scenes().SetMinimumLoadFrames(2);
        SavedPrefs& p = engine->prefs();
        // An empty outcome leaves the key unset, which gives the case of a store without any
        // recorded result.
        if (!s.outcome.empty()) p.SetString("GameOver", s.outcome);
        p.SetInt("Level", s.level);
        p.SetInt("UnlockedLevel", s.unlocked);
        p.SetInt("Earning", s.earning);
        p.SetInt("TotalEarning", s.total);
        p.SetInt("Sound", s.sound);
        p.SetInt("Music", s.music);
        engine->time().SetTimeScale(0.2);  // the slow motion of the gameplay scene
        ASSERT_TRUE(engine->scenes().SwitchNow("Game Over"));
        // One frame lets the scene do its start-up work, so the tests can read the results as soon
        // as Open returns.
        engine->Step(kFrame);
    }
    // The flag includes inactive objects, which Active needs to be able to report on a hidden
    // panel.
    GameObject* Find(const std::string& n) { return engine->scene().Find(n, true); }
    bool Active(const std::string& n) { return Find(n)->activeInHierarchy(); }
    bool Pulsing(const std::string& n) {
        return Find(n)->GetComponent<uieffects::BubbleFast>()->enabled();
    }
    std::string Label() { return Find("totalEarningTxt")->GetComponent<Text>()->text; }
    int Pref(const char* key) { return engine->prefs().GetInt(key); }
};

TEST_F(GameOverTest, WinOnTheHighestLevelUnlocksTheNextAndPays) {
    Open({"LevelCompleted", 3, 3, 40, 200});
    // The level played equals the highest one unlocked, 3, so the next opens as 4. The payment is
    // 40 + 200 = 240.
    EXPECT_EQ(Pref("UnlockedLevel"), 4);
    EXPECT_EQ(Pref("Earning"), 240);
    EXPECT_EQ(Label(), " $ 200");
    EXPECT_TRUE(Active("levelComplete"));
    EXPECT_FALSE(Active("crash"));
    EXPECT_TRUE(Find("NextBtnFun")->GetComponent<Button>()->interactable);
    EXPECT_TRUE(Pulsing("NextBtnFun"));
    EXPECT_DOUBLE_EQ(engine->time().timeScale(), 1.0);
    EXPECT_TRUE(engine->log().Contains("GameOver=LevelCompleted Earning=200"));
    EXPECT_FALSE(monetisation::AdsLoader::instance()->bannerVisible());
    EXPECT_TRUE(engine->application().neverSleep());
}

// Edited or damaged stores: the sums stop at the ends of the 32-bit range instead of wrapping.
TEST_F(GameOverTest, PaymentAndUnlockSaturateAtTheIntRange) {
    // The first case cannot go past the maximum in either value: 48 below it plus 200, and one
    // more than the highest level. The second doubles the maximum while unlocking normally. The
    // third pays a negative total, which stops at the minimum.
    const struct {
        Saved saved;
        int earning, unlocked;
    } cases[] = {
        {{"LevelCompleted", INT32_MAX, INT32_MAX, INT32_MAX - 48, 200}, INT32_MAX, INT32_MAX},
        {{"LevelCompleted", 3, 3, INT32_MAX, INT32_MAX}, INT32_MAX, 4},
        {{"Crash", 1, 1, INT32_MIN + 5, -100}, INT32_MIN, 1},
    };
    for (const auto& c : cases) {
        Open(c.saved);
        EXPECT_EQ(Pref("Earning"), c.earning) << c.saved.earning;
        EXPECT_EQ(Pref("UnlockedLevel"), c.unlocked) << c.saved.unlocked;
    }
}

TEST_F(GameOverTest, TheResultsButtonsStandApartWithEvenGaps) {
    Open({"LevelCompleted", 1, 1, 0, 200});
    auto rect = [&](const char* name) -> const CanvasRect& {
        return *Find(name)->GetComponent<CanvasRect>();
    };
    auto gap = [&](const char* left, const char* right) {
        const CanvasRect& a = rect(left);
        const CanvasRect& b = rect(right);
        // Positions are centres, so half a width is taken off the right button and added to the
        // left one to get the space between their facing edges.
        return (b.position.x - b.size.x / 2) - (a.position.x + a.size.x / 2);
    };
    const float top = gap("RestartBtnFun", "NextBtnFun");
    EXPECT_GE(top, 40.0f);
    EXPECT_FLOAT_EQ(gap("HomeBtnFun", "RateNow"), top);
    const CanvasRect& next = rect("NextBtnFun");
    const CanvasRect& home = rect("HomeBtnFun");
    // The y axis points up here: the lower edge of the Home row must lie at least 20 above the
    // upper edge of the Next row.
    EXPECT_GE((home.position.y - home.size.y / 2) - (next.position.y + next.size.y / 2), 20.0f);
}

TEST_F(GameOverTest, WinOnAnOlderLevelUnlocksNothingButStillPays) {
    Open({"LevelCompleted", 2, 5, 0, 200});
    // Level 2 lies below the highest unlocked level, 5, so that value stays, while the payment is
    // made regardless.
    EXPECT_EQ(Pref("UnlockedLevel"), 5);
    EXPECT_EQ(Pref("Earning"), 200);
}

TEST_F(GameOverTest, WinOnLevelTenHasNoNext) {
    Open({"LevelCompleted", 10, 10, 0, 200});
    // The unlocked value still rises to 11, though the Next button is disabled and does not pulse.
    EXPECT_EQ(Pref("UnlockedLevel"), 11);
    EXPECT_FALSE(Find("NextBtnFun")->GetComponent<Button>()->interactable);
    EXPECT_FALSE(Pulsing("NextBtnFun"));
}

TEST_F(GameOverTest, CrashPulsesRestartAndPaysNothing) {
    // The level is set before the scene opens, because the heading is built from it.
    progress::LevelInfo::UseBuiltIn(4);
    Open({"Crash", 4, 4, 120, 0});
    EXPECT_TRUE(Active("crash"));
    EXPECT_FALSE(Active("levelComplete"));
    EXPECT_EQ(Find("LevelNumber")->GetComponent<Text>()->text, "LEVEL 4");  // the level played
    EXPECT_TRUE(Pulsing("RestartBtnFun"));
    EXPECT_EQ(Label(), " $ 0");
    EXPECT_EQ(Pref("Earning"), 120);
    EXPECT_EQ(Pref("UnlockedLevel"), 4);
}

TEST_F(GameOverTest, UnknownOutcomeShowsNoPanelButStillPays) {
    Open({"", 1, 1, 10, 100});
    EXPECT_FALSE(Active("crash"));
    EXPECT_FALSE(Active("levelComplete"));
    EXPECT_FALSE(Active("timeUp"));
    // Payment does not depend on the outcome: 10 + 100 gives 110 even with no panel showing.
    EXPECT_EQ(Pref("Earning"), 110);
    Open({"TimeUp", 1, 1, 0, 0});
    EXPECT_TRUE(Active("timeUp"));
    EXPECT_TRUE(Pulsing("RestartBtnFun"));
}

TEST_F(GameOverTest, MusicOffSilencesEverythingAndSoundOffMutesTheSource) {
    Open({"Crash", 1, 1, 0, 0, /*sound*/ 0, /*music*/ 1});
    // The music setting acts on the listener and so silences the whole game, leaving the source
    // unmuted. The sound setting does the reverse.
    EXPECT_FLOAT_EQ(engine->audio().listenerVolume(), 0.0f);
    EXPECT_FALSE(Find("source")->GetComponent<AudioSource>()->mute);
    Open({"Crash", 1, 1, 0, 0, /*sound*/ 1, /*music*/ 0});
    EXPECT_FLOAT_EQ(engine->audio().listenerVolume(), 1.0f);
    EXPECT_TRUE(Find("source")->GetComponent<AudioSource>()->mute);
}

TEST_F(GameOverTest, TheDialogPopsInAndSettles) {
    Open({"Crash", 1, 1, 0, 0});
    float peak = 0.0f;
    for (int i = 0; i < 70; ++i) {
        engine->Step(kFrame);
        // The scale is sampled after every frame, since the overshoot is gone by the time the loop
        // ends.
        peak = std::max(peak, Find("Dialoge")->transform().localScale.x);
    }
    EXPECT_GT(peak, 1.5f);
    // The comparison is exact, so the animation must finish by landing on 1, not merely come close
    // to it.
    EXPECT_EQ(Find("Dialoge")->transform().localScale, glm::vec3(1.0f));
}

TEST_F(GameOverTest, RestartPlaysTheSameLevelAgain) {
    progress::LevelInfo::UseBuiltIn(7);
    Open({"Crash", 7, 7, 0, 0});
    Find("RestartBtnFun")->GetComponent<Button>()->Click();
    EXPECT_TRUE(Active("loading"));
    EXPECT_THAT(monetisation::AdsLoader::instance()->requests(),
                ::testing::Contains("GameOver_RestartAds"));
    EXPECT_EQ(engine->audio().playCount("click"), 1);
    StepFrames(*engine, 6);
    EXPECT_EQ(engine->scene().name(), "GamePlay");
    // Restart keeps the static level data, so level 7 and its danger zone time of 15 carry over
    // into the new gameplay scene.
    EXPECT_EQ(progress::LevelInfo::currentlevel, 7);
    EXPECT_FLOAT_EQ(progress::LevelInfo::dangerZoneTime, 15.0f);
}

TEST_F(GameOverTest, NextAndHomeRequestTheirAdsAndLoadTheirScenes) {
    Open({"LevelCompleted", 1, 1, 0, 200});
    Find("NextBtnFun")->GetComponent<Button>()->Click();
    EXPECT_EQ(Pref("ShowRateUsPanel"), 1);
    StepFrames(*engine, 4);
    EXPECT_EQ(engine->scene().name(), "Level Selection");
    // This replaces the engine, so the checks below start from a fresh store and a fresh list of
    // scenes.
    Open({"Crash", 1, 1, 0, 0}, RuntimePlatform::Desktop);
    Find("HomeBtnFun")->GetComponent<Button>()->Click();
    EXPECT_EQ(engine->prefs().GetString("GamePlay"), "Game");
    EXPECT_FALSE(Active("loading"));  // the overlay is for phones
    EXPECT_THAT(monetisation::AdsLoader::instance()->requests(),
                ::testing::Contains("GameOver_HomeAds"));
    StepFrames(*engine, 4);
    EXPECT_EQ(engine->scene().name(), "MainMenu");
}

TEST_F(GameOverTest, RateOpensTheStorePageOfThisApplication) {
    Open({"LevelCompleted", 1, 1, 0, 200});
    Find("RateNow")->GetComponent<Button>()->Click();
    ASSERT_EQ(engine->application().openedUrls().size(), 1u);
    EXPECT_EQ(engine->application().openedUrls()[0],
              engine->settings().storePagePrefix + engine->settings().applicationIdentifier);
}

}  // namespace
}  // namespace gf::test
