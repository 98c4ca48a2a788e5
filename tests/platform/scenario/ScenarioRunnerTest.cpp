#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdNetworks.h"
#include "core/ScriptFace.h"
#include "engine/SceneManager.h"
#include "input/Input.h"
#include "prefs/SavedPrefs.h"
#include "scenario/ScenarioRunner.h"
#include "services/FrameClock.h"
#include "services/Log.h"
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

// Publishes a flag, a number and a text, and two operations, one taking a number.
struct Probe : Component {
    bool open = false;
    double amount = 1.5;
    int calls = 0;
    void Publish(ScriptFace& face) override {
        face.SetType("Probe");
        face.Field("open", open);
        face.Field("amount", amount);
        face.Field("title", std::string("Free Cash"));
        face.Call("Toggle", [this] {
            open = !open;
            ++calls;
        });
        face.CallWith("Add", [this](double v) { amount += v; });
    }
};

TEST_F(ScenarioRunnerTest, CallsOperationsAndComparesPublishedFields) {
    Probe& probe = engine->scene().CreateObject("Box").AddComponent<Probe>();
    auto result = runner.Run(R"(expect field Box Probe.open == false
call Box.Toggle
expect field Box Probe.open == true
expect field Box Probe.open != false
call Box.Add 2
expect field Box Probe.amount == 3.5
expect field Box Probe.amount > 3
expect field Box Probe.title contains "Cash"
)");
    ASSERT_TRUE(result.passed()) << result.message;
    EXPECT_EQ(probe.calls, 1);
    const std::pair<const char*, const char*> failures[] = {
        {"expect field Box Probe.amount < 1",
         "line 1: expected Box Probe.amount < 1, found Probe.amount = 3.5"},
        {"expect field Box Probe.size == 1",
         "line 1: expected Box Probe.size == 1, found Probe publishes no field size"},
        {"expect field Box Other.x == 1",
         "line 1: expected Box Other.x == 1, found Box has no Other that publishes fields"},
        {"call Box.Open", "line 1: expected an operation Open on Box, found none"},
        {"call Nowhere.Toggle", "line 1: expected an object named Nowhere, found none"},
    };
    for (const auto& [script, message] : failures) {
        auto r = runner.Run(script);
        EXPECT_EQ(r.exitCode(), 1) << script;
        EXPECT_EQ(r.message, message);
    }
    const std::pair<const char*, const char*> bad[] = {
        {"call Box.Add", "line 1: Add takes one number."},
        {"call Box.Toggle 3", "line 1: Toggle takes no argument."},
        {"expect field Box Probe.open == 1",
         "line 1: this field is a flag: compare it with true or false."},
        {"expect field Box open == true",
         "line 1: name the field as Component.field, e.g. GameManager.IsGame."},
        {"call Box", "line 1: usage: call NAME.Operation [ARG], e.g. call GameManager.TimeControl"},
    };
    for (const auto& [script, message] : bad) {
        auto r = runner.Run(script);
        EXPECT_EQ(r.exitCode(), 2) << script;
        EXPECT_EQ(r.message, message);
    }
}

TEST_F(ScenarioRunnerTest, RepeatedNamesAreCountedAndScalesRead) {
    for (float s : {1.0f, 2.0f, 3.0f}) {
        GameObject& o = engine->scene().CreateObject("Rock");
        o.transform().localScale = glm::vec3(s, 1.0f, 0.5f);
        o.SetActive(s != 2.0f);
    }
    auto result = runner.Run(R"(expect scale Rock x == 1
expect scale Rock#1 z == 0.5
expect inactive Rock#2
expect scale Rock#2 x == 2
expect scale Rock#3 x > 2.5   # the third
expect active Rock#3
)");
    ASSERT_TRUE(result.passed()) << result.message;
    EXPECT_EQ(runner.Run("expect active Rock#4").message,
              "line 1: expected Rock#4 active, found no object named Rock#4");
    EXPECT_EQ(runner.Run("expect scale Rock#3 y != 1").message,
              "line 1: expected scale of Rock#3 y != 1, found y = 1");
}

TEST_F(ScenarioRunnerTest, LogLinesAreCountedOrRuledOut) {
    engine->log().Info("Got It");
    engine->log().Warning("Got It again");
    auto result = runner.Run(R"(expect log-count "Got It" == 2
expect log-count "again" < 2
expect no-log "Missed"
)");
    ASSERT_TRUE(result.passed()) << result.message;
    EXPECT_EQ(runner.Run("expect no-log \"again\"").message,
              "line 1: expected no log line containing \"again\", found \"Got It again\"");
    EXPECT_EQ(runner.Run("expect log-count \"Got\" == 1").message,
              "line 1: expected log lines containing \"Got\" == 1, found 2");
}

TEST_F(ScenarioRunnerTest, TheBannerAndTheShownAdsOfTheNetworks) {
    AdBanner& banner = engine->adNetworks().banner;
    banner.visible = true;
    banner.anchor = AdBanner::Anchor::TopRight;
    engine->adNetworks().Pixa().Initialize("pixa-app");
    engine->adNetworks().Lumen().Initialize("lumen-key");
    engine->adNetworks().Pixa().Show(AdKind::Interstitial, {});
    engine->adNetworks().Pixa().Show(AdKind::Interstitial, {});
    engine->adNetworks().Lumen().Show(AdKind::Rewarded, {});
    auto result = runner.Run(R"(expect banner visible
expect banner visible top-right
expect ads-shown "Pixa interstitial" == 2
expect ads-shown "Lumen rewarded" == 1
expect ads-shown "Vireo video" == 0
)");
    ASSERT_TRUE(result.passed()) << result.message;
    EXPECT_EQ(runner.Run("expect banner visible bottom").message,
              "line 1: expected banner visible at bottom, found banner visible at top-right");
    banner.visible = false;
    EXPECT_TRUE(runner.Run("expect banner hidden").passed());
    EXPECT_EQ(runner.Run("expect banner shown").exitCode(), 2);
}

TEST_F(ScenarioRunnerTest, KeysHeldTogetherUntilReleasedTiltAndTimeScale) {
    struct Watcher : Component {
        std::vector<std::string> frames;
        glm::vec3 tilt{0.0f};
        void Update() override {
            const Input& in = engine().input();
            frames.push_back(std::string(in.GetKey(Key::Up) ? "U" : "-") +
                             (in.GetKey(Key::Left) ? "L" : "-"));
            tilt = in.tilt();
        }
    };
    auto& watcher = engine->scene().CreateObject("w").AddComponent<Watcher>();
    auto result = runner.Run(R"(frames 1
press up
press left
frames 2
release left
frames 1
release up
frames 1
tilt 0.5 -0.8 0.1
set-timescale 0.25
frames 1
)");
    ASSERT_TRUE(result.passed()) << result.message;
    EXPECT_THAT(watcher.frames, ::testing::ElementsAre("--", "UL", "UL", "U-", "--", "--"));
    EXPECT_FLOAT_EQ(watcher.tilt.x, 0.5f);
    EXPECT_FLOAT_EQ(watcher.tilt.y, -0.8f);
    EXPECT_DOUBLE_EQ(engine->time().timeScale(), 0.25);
    EXPECT_EQ(runner.Run("set-timescale -1").exitCode(), 2);
    EXPECT_EQ(runner.Run("press jump").exitCode(), 2);
}

}  // namespace
}  // namespace gf::test
