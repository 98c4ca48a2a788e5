/*
 * Tests how scene loads are requested, refused and carried out. A request only queues the load;
 * the switch happens at the end of a frame, so each test steps the engine before looking at the
 * new scene. While one load is pending another is refused, and background loads report progress
 * through a shared operation. The last tests cover what crosses a switch and what is torn down by
 * it.
 */
#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "services/FrameClock.h"
#include "services/Log.h"
#include "support/Recorder.h"
#include "support/TestEngine.h"
#include "ui/Text.h"

namespace gf::test {
namespace {

// Counts its own Update calls, so a survivor's count shows whether it missed or repeated a frame
// around a load.
class Counter : public Component {
  public:
    int updates = 0;

  protected:
    void Update() override { ++updates; }
};

// The first entry is the scene the engine starts in, and the position in the list is the build
// index: 0 for First, 1 for Second Scene.
std::unique_ptr<Engine> TwoScenes() {
    return MakeEngine({{"First", [](Scene& s) { s.CreateObject("first-object"); }},
                       {"Second Scene", [](Scene& s) { s.CreateObject("second-object"); }}});
}

TEST(SceneManagerTest, LoadReplacesAtTheEndOfTheFrame) {
    auto engine = TwoScenes();
    EXPECT_TRUE(engine->scenes().LoadScene("Second Scene"));
    // Still the old scene: the request has been accepted, but no frame has ended yet.
    EXPECT_EQ(engine->scene().name(), "First");
    engine->Step(kFrame);
    EXPECT_EQ(engine->scene().name(), "Second Scene");
    EXPECT_EQ(engine->scene().buildIndex(), 1);
    EXPECT_EQ(engine->scene().Find("first-object", true), nullptr);
    EXPECT_NE(engine->scene().Find("second-object"), nullptr);
    EXPECT_TRUE(engine->scenes().LoadScene(0));
    engine->Step(kFrame);
    EXPECT_EQ(engine->scene().name(), "First");
}

TEST(SceneManagerTest, UnknownSceneIsAnErrorAndChangesNothing) {
    auto engine = TwoScenes();
    EXPECT_FALSE(engine->scenes().LoadScene("MainMenu"));
    auto op = engine->scenes().LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(engine->scenes().LoadScene(7));
    engine->Step(kFrame);
    EXPECT_EQ(engine->scene().name(), "First");
    // One message for each failed request: by name, in the background and by index.
    EXPECT_EQ(engine->log().Count("couldn't be loaded"), 3u);
    const LogLevel error = LogLevel::Error;
    EXPECT_TRUE(engine->log().Contains("'MainMenu'", &error));
}

// Progress rises over the minimum load time, holds 0.9 for one whole frame that components see,
// and the scene is replaced at the end of that frame.
TEST(SceneManagerTest, BackgroundLoadHoldsNinetyPercentForAFrame) {
    auto engine = TwoScenes();
    engine->scenes().SetMinimumLoadFrames(4);
    struct Watcher : Component {
        std::shared_ptr<LoadOperation> op;
        std::vector<float>* seen = nullptr;
        void Update() override {
            if (op) seen->push_back(op->progress());
        }
    };
    std::vector<float> seen;
    auto& watcher = engine->scene().CreateObject("w").AddComponent<Watcher>();
    watcher.seen = &seen;
    // The watcher has no operation yet, so this frame records nothing and seen[0] belongs to the
    // first frame after the request.
    engine->Step(kFrame);  // Start
    auto op = engine->scenes().LoadSceneAsync("Second Scene");
    watcher.op = op;
    for (int i = 0; i < 4; ++i) {
        engine->Step(kFrame);
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(engine->scene().name(), "First");
    }
    engine->Step(kFrame);  // progress reaches 0.9; replaced at this frame's end
    ASSERT_EQ(seen.size(), 5u);
    // With a minimum of 4 frames the third reading is 0.9 * 2 / 4 = 0.45. Five frames give five
    // readings, the last being the held 0.9.
    EXPECT_FLOAT_EQ(seen[0], 0.0f);
    EXPECT_FLOAT_EQ(seen[2], 0.45f);
    EXPECT_LT(seen[3], 0.9f);
    EXPECT_FLOAT_EQ(seen[4], 0.9f);  // the frame at 0.9, seen before the switch
    EXPECT_TRUE(op->isDone());
    // Progress does not go on to 1 after the switch, so code that waits for the end must ask
    // isDone().
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(engine->scene().name(), "Second Scene");
}

TEST(SceneManagerTest, BackgroundLoadByRealTimeIsNeverCancelledByALaterRequest) {
    auto engine = TwoScenes();
    engine->scenes().SetMinimumLoadTime(0.5);
    engine->time().SetTimeScale(0.02);  // real time, not game time
    auto first = engine->scenes().LoadSceneAsync(1);
    // Ten frames are about 0.17 s of the 0.5 s, so progress is near 0.3. Measured in game time it
    // would be below 0.01 and fail the lower bound.
    StepFrames(*engine, 10);
    EXPECT_GT(first->progress(), 0.1f);
    EXPECT_LT(first->progress(), 0.9f);
    auto second = engine->scenes().LoadSceneAsync("First");
    EXPECT_TRUE(second->refused());
    EXPECT_TRUE(second->isDone());
    EXPECT_FALSE(engine->scenes().LoadScene("First"));  // at once: refused as well
    const LogLevel warning = LogLevel::Warning;
    EXPECT_EQ(engine->log().Count("is still loading"), 2u);
    EXPECT_TRUE(engine->log().Contains(
        "Scene 'First' was not loaded: 'Second Scene' is still loading", &warning));
    // With the ten before, 42 frames make 0.7 s of real time, past the 0.5 s minimum.
    StepFrames(*engine, 32);
    EXPECT_TRUE(first->isDone());
    EXPECT_FALSE(first->failed());
    EXPECT_EQ(engine->scene().name(), "Second Scene");
    // Once it has landed, a new request is taken again.
    EXPECT_FALSE(engine->scenes().LoadSceneAsync("First")->refused());
}

TEST(SceneManagerTest, ALoadAtOnceRefusesABackgroundLoadUntilItLands) {
    auto engine = TwoScenes();
    EXPECT_TRUE(engine->scenes().LoadScene("Second Scene"));
    auto later = engine->scenes().LoadSceneAsync("First");
    EXPECT_TRUE(later->refused());
    // A refused operation also reads as failed, so a caller that checks only failed() notices it
    // too.
    EXPECT_TRUE(later->failed());
    engine->Step(kFrame);
    EXPECT_EQ(engine->scene().name(), "Second Scene");
    EXPECT_FALSE(engine->scenes().LoadPending());
}

TEST(SceneManagerTest, SurvivorKeepsItsStateAcrossALoad) {
    // Declared before the engine so that it is destroyed after it: recorders still write here
    // while the engine tears its scene down.
    std::vector<std::string> journal;
    auto engine = TwoScenes();
    GameObject& keeper = engine->scene().CreateObject("keeper");
    auto& counter = keeper.AddComponent<Counter>();
    auto& recorder = keeper.AddComponent<Recorder>(journal, "keeper");
    // The child is not marked itself; it survives because its parent does.
    engine->scene().CreateObject("child", &keeper).AddComponent<Text>().text = "kept";
    engine->scene().DontDestroyOnLoad(keeper);
    StepFrames(*engine, 3);
    // Drops the first Awake, OnEnable and Start, so the loop below sees only what the load caused.
    journal.clear();
    engine->scenes().LoadScene("Second Scene");
    StepFrames(*engine, 2);
    EXPECT_EQ(engine->scene().name(), "Second Scene");
    GameObject* found = engine->scene().Find("keeper");
    ASSERT_EQ(found, &keeper);
    // Three frames before the request and two after it: the frame that ends in the switch counts
    // as well, and none is lost.
    EXPECT_EQ(counter.updates, 5);
    EXPECT_EQ(recorder.updates, 5);
    EXPECT_EQ(engine->scene().Find("child")->GetComponent<Text>()->text, "kept");
    // No second Awake, OnEnable or Start: the survivor just goes on.
    for (const auto& line : journal) {
        EXPECT_NE(line, "keeper:Awake");
        EXPECT_NE(line, "keeper:Start");
        EXPECT_NE(line, "keeper:OnDisable");
    }
}

TEST(SceneManagerTest, OldSceneIsTornDownWithOnDisableAndOnDestroy) {
    std::vector<std::string> journal;
    auto engine = MakeEngine(
        {{"A", [&](Scene& s) { s.CreateObject("x").AddComponent<Recorder>(journal, "x"); }},
         {"B", [&](Scene& s) { s.CreateObject("y").AddComponent<Recorder>(journal, "y"); }}});
    // Too short for a fixed step to fall due, so no FixedUpdate lines get into the journal.
    engine->Step(0.001);
    journal.clear();
    engine->scenes().LoadScene("B");
    engine->Step(0.001);
    // The old scene finishes its frame and is torn down before the new one wakes. There is no
    // y:Start, because Start waits for the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"x:Update", "x:LateUpdate", "x:OnDisable",
                                                 "x:OnDestroy", "y:Awake", "y:OnEnable"}));
}

}  // namespace
}  // namespace gf::test
