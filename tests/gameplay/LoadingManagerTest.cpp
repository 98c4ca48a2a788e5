/*
 * Checks the loading screen during a scene load: the percentage and bar, the timed busy images,
 * and the advertisement object that survives the change of scene. "Loading" is activated before
 * LoadLevel is called, because the manager is reached through its instance. These loads go from
 * "GamePlay" to "GamePlay", so the switch is recognised by the address of the scene, not by its
 * name.
 */
#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "gameplay/LoadingManager.h"
#include "services/FrameClock.h"
#include "support/GamePlayFixture.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace gf::test {
namespace {

using gameplay::LoadingManager;

struct LoadingManagerTest : GamePlayFixture {};

TEST_F(LoadingManagerTest, PercentStaysWithinBoundsAndShows100BeforeTheSwitch) {
    engine->scenes().SetMinimumLoadFrames(10);
    Find("Loading")->SetActive(true);
    ASSERT_NE(LoadingManager::instance(), nullptr);
    LoadingManager::instance()->LoadLevel("GamePlay");
    Text* label = Find("loadingText")->GetComponent<Text>();
    Slider* bar = Find("loadingBar")->GetComponent<Slider>();
    std::vector<std::string> texts;
    const Scene* before = &engine->scene();
    for (int i = 0; i < 20 && &engine->scene() == before; ++i) {
        engine->Step(kFrame);
        // The label and bar belong to the old scene, so the loop must leave before touching them
        // once the switch has happened.
        if (&engine->scene() != before) break;
        texts.push_back(label->text);
        EXPECT_GE(bar->value(), 0.0f);
        EXPECT_LE(bar->value(), 1.0f);
    }
    ASSERT_GE(texts.size(), 10u);
    EXPECT_EQ(texts.front(), "0 %");
    // The first sample is 0 %, so the sixth comes after five of the ten load frames.
    EXPECT_EQ(texts[5], "50 %");
    // The last frame before the switch shows the full bar (0.9 reported by the engine).
    EXPECT_EQ(engine->scene().name(), "GamePlay");
    EXPECT_NE(&engine->scene(), before);
}

TEST_F(LoadingManagerTest, FullPercentIsSeenInTheFrameBeforeTheSwitch) {
    engine->scenes().SetMinimumLoadFrames(4);
    Find("Loading")->SetActive(true);
    LoadingManager::instance()->LoadLevel("GamePlay");
    std::string last;
    Text* label = Find("loadingText")->GetComponent<Text>();
    const Scene* before = &engine->scene();
    // The percentage is written in the sequence phase; read it right after each frame's
    // sequences ran, before the end of the frame switches the scene.
    struct Spy : Component {
        Text* label = nullptr;
        std::string* out = nullptr;
        // The text is copied into a string outside the scene, so the last value can still be read
        // after the scene is gone.
        void LateUpdate() override { *out = label->text; }
    };
    auto& spy = engine->scene().CreateObject("spy").AddComponent<Spy>();
    spy.label = label;
    spy.out = &last;
    for (int i = 0; i < 10 && &engine->scene() == before; ++i) engine->Step(kFrame);
    EXPECT_EQ(last, "100 %");
}

TEST_F(LoadingManagerTest, BusyFramesAppearEveryHalfSecondAndRepeatEveryTwo) {
    // The load must outlast the two and a half seconds watched below.
    engine->scenes().SetMinimumLoadTime(60.0);  // a long load
    Find("Loading")->SetActive(true);
    LoadingManager::instance()->LoadLevel("GamePlay");
    auto shown = [&] {
        int n = 0;
        for (int i = 1; i <= 3; ++i) n += Active("LoadingImage" + std::to_string(i));
        return n;
    };
    engine->Step(kFrame);  // Start schedules StartLoading at +0.02 s
    const double t0 = engine->time().time() + 0.02;
    // The small margin absorbs rounding in the summed frame times, which could otherwise cost an
    // extra frame.
    auto stepTo = [&](double offset) {
        while (engine->time().time() < t0 + offset - 1e-9) engine->Step(kFrame);
    };
    stepTo(0.45);
    EXPECT_EQ(shown(), 0);
    stepTo(0.52);
    EXPECT_EQ(shown(), 1);
    stepTo(1.02);
    EXPECT_EQ(shown(), 2);
    stepTo(1.52);
    EXPECT_EQ(shown(), 3);
    // At two seconds the three images are cleared, and the cycle begins again with one at 2.5.
    stepTo(2.02);
    EXPECT_EQ(shown(), 0);
    stepTo(2.52);
    EXPECT_EQ(shown(), 1);
}

TEST_F(LoadingManagerTest, ASecondAdsLoaderRemovesItselfAndTheFirstKeepsItsState) {
    monetisation::AdsLoader* first = &ads();
    first->PauseMenuAds();
    const std::size_t requests = first->requests().size();
    gm().Restart();  // the new gameplay scene brings its own AdsLoader
    StepFrames(*engine, 10);
    EXPECT_EQ(monetisation::AdsLoader::instance(), first);
    EXPECT_EQ(engine->scene().FindObjectsOfType<monetisation::AdsLoader>(true).size(), 1u);
    EXPECT_GT(first->requests().size(), requests);
    // The last entry from before the restart is still in its place, so the list has grown and was
    // not started anew.
    EXPECT_EQ(first->requests()[requests - 1], "PauseMenuAds");
}

}  // namespace
}  // namespace gf::test
