#include <gtest/gtest.h>

#include "scenario/ScenarioRunner.h"
#include "support/TestEngine.h"
#include "ui/Button.h"
#include "ui/CanvasRect.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace gf::test {
namespace {

// A drawn widget: a rect on the canvas with a panel look.
GameObject& Drawn(Scene& s, const std::string& name, glm::vec2 at) {
    GameObject& o = s.CreateObject(name);
    auto& rect = o.AddComponent<CanvasRect>();
    rect.position = at;
    rect.size = {100, 50};
    o.AddComponent<Image>();
    return o;
}

// A menu with a counter label, a working button, a greyed one and a scene change; a hidden panel
// over the working button and a button off the canvas.
void BuildMenu(Scene& s) {
    auto& label = s.CreateObject("Count").AddComponent<Text>();
    label.text = "0";
    auto& add = Drawn(s, "Add", {200, 100}).AddComponent<Button>();
    add.AddListener([&label] { label.text = std::to_string(std::stoi(label.text) + 1); });
    auto& locked = Drawn(s, "Locked", {400, 100}).AddComponent<Button>();
    locked.interactable = false;
    locked.AddListener([&label] { label.text = "unlocked?"; });
    auto& play = Drawn(s, "Play", {600, 100}).AddComponent<Button>();
    Engine* engine = &s.engine();
    play.AddListener([engine] {
        engine->time().SetTimeScale(0.2f);
        engine->scenes().LoadScene("Game");
    });
    s.CreateObject("Hidden").SetActive(false);
    s.CreateObject("Undrawn").AddComponent<Button>();
    Drawn(s, "Cover", {220, 110}).SetActive(false);
    Drawn(s, "OffPage", {2000, 100}).AddComponent<Button>();
}

struct ScenarioRunnerTest : ::testing::Test {
    std::unique_ptr<Engine> engine = MakeEngine({{"Menu", BuildMenu}, {"Game", nullptr}});
    ScenarioRunner runner{*engine, kFrame};
};

TEST_F(ScenarioRunnerTest, APassingScript) {
    auto result = runner.Run(R"(# clicks and expectations
click Add
click Add   # twice
click Locked
expect text Count == "2"
expect not-interactable Locked
expect interactable Add
expect inactive Hidden
expect active Count
set-pref "Earning" 5
set-pref GamePlay "Not \"Game\""
expect pref Earning > 4
expect pref GamePlay == "Not \"Game\""
click Play
expect scene "Menu"
frames 1
expect scene "Game"
expect timescale 0.2
wait 1
wait-for timescale 0.2 within 1
)");
    EXPECT_TRUE(result.passed()) << result.message;
    EXPECT_EQ(engine->prefs().GetString("GamePlay"), "Not \"Game\"");
}

TEST_F(ScenarioRunnerTest, AFailedExpectationGivesItsLineAndWhatWasFound) {
    const std::pair<std::string, std::string> cases[] = {
        {"frames 1\n\nexpect text Count == \"1\"\n",
         "line 3: expected text of Count == \"1\", found \"0\""},
        {"expect pref Earning >= 1\n",
         "line 1: expected pref Earning >= 1, found no such key (reads 0)"},
        {"# x\nclick Nothing\n", "line 2: expected an active button named Nothing, found none"},
        {"click Hidden\n", "line 1: expected an active button named Hidden, found none"},
        {"wait-for scene \"Game\" within 0.5\n",
         "line 1: expected scene \"Game\" within 0.5 s, found scene \"Menu\""},
        {"expect log \"never said\"\n",
         "line 1: expected a log line containing \"never said\", found none"},
    };
    for (const auto& [script, message] : cases) {
        auto result = runner.Run(script);
        EXPECT_EQ(result.status, ScenarioRunner::Result::Status::ExpectationFailed) << script;
        EXPECT_EQ(result.exitCode(), 1);
        EXPECT_EQ(result.message, message);
    }
}

TEST_F(ScenarioRunnerTest, ClicksPressWhereTheButtonIsDrawnAndNotThroughWhatCoversIt) {
    auto result = runner.Run(R"(click-at 200 100
click-at 249 124   # the corner
click-at 10 700    # nothing there
expect text Count == "2"
expect uncovered Add
set-active Cover on
expect covered Add
expect uncovered Locked
click-at 200 100   # the panel on top swallows it
expect text Count == "2"
)");
    EXPECT_TRUE(result.passed()) << result.message;
    const std::pair<std::string, std::string> cases[] = {
        {"set-active Cover on\nclick Add\n", "line 2: Add is covered by Cover"},
        {"click OffPage\n", "line 1: OffPage is off the canvas at (2000, 100)"},
        {"click Undrawn\n", "line 1: Undrawn is not drawn: it has no rect"},
        {"expect uncovered Count\n",
         "line 1: expected Count uncovered, found Count not drawn: it has no rect"},
        {"expect covered Add\n", "line 1: expected Add covered, found Add uncovered"},
        {"set-active Cover on\nexpect uncovered Add\n",
         "line 2: expected Add uncovered, found Add covered by Cover"},
    };
    for (const auto& [script, message] : cases) {
        engine->scene().Find("Cover", true)->SetActive(false);
        auto failed = runner.Run(script);
        EXPECT_EQ(failed.status, ScenarioRunner::Result::Status::ExpectationFailed) << script;
        EXPECT_EQ(failed.exitCode(), 1);
        EXPECT_EQ(failed.message, message);
    }
    EXPECT_EQ(engine->scene().Find("Count")->GetComponent<Text>()->text, "2");
}

TEST_F(ScenarioRunnerTest, ABadLineIsAnErrorWithItsNumber) {
    const std::pair<std::string, std::string> cases[] = {
        {"frames 1\nfly away\n", "line 2: unknown command 'fly'."},
        {"frames x\n", "line 1: 'x' is not a whole number."},
        {"expect text Count == \"open\n",
         "line 1: a quoted text is not closed; add the ending \"."},
        {"expect pref Earning ~ 3\n", "line 1: unknown comparison '~'; use == != < <= > >=."},
        {"expect weather sunny\n", "line 1: unknown condition 'weather'."},
        {"wait-for scene \"Game\" 5\n", "line 1: usage: wait-for CONDITION within SECONDS"},
        {"key f13\n", "line 1: unknown key 'f13'."},
        {"click-at 10\n", "line 1: usage: click-at X Y"},
        {"expect covered\n", "line 1: usage: expect covered NAME"},
    };
    for (const auto& [script, message] : cases) {
        auto result = runner.Run(script);
        EXPECT_EQ(result.status, ScenarioRunner::Result::Status::BadScript) << script;
        EXPECT_EQ(result.exitCode(), 2);
        EXPECT_EQ(result.message, message);
    }
}

TEST_F(ScenarioRunnerTest, KeysReachComponentsForTheirFrame) {
    struct KeyWatcher : Component {
        int backs = 0;
        float maxVertical = 0;
        void Update() override {
            backs += engine().input().BackKeyDown();
            maxVertical = std::max(maxVertical, engine().input().GetAxis("Vertical"));
        }
    };
    auto& watcher = engine->scene().CreateObject("k").AddComponent<KeyWatcher>();
    auto result = runner.Run("frames 1\nkey escape\nkey escape\nhold up 0.5\nframes 2\n");
    ASSERT_TRUE(result.passed()) << result.message;
    EXPECT_EQ(watcher.backs, 2);
    EXPECT_FLOAT_EQ(watcher.maxVertical, 1.0f);
    EXPECT_FALSE(engine->input().GetKey(Key::Up));
}

}  // namespace
}  // namespace gf::test
