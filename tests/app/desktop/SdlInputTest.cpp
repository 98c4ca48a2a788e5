#include <gtest/gtest.h>

#include <algorithm>

#include "app/desktop/SdlInput.h"
#include "input/Input.h"
#include "monetisation/AdsLoader.h"
#include "prefs/SavedPrefs.h"
#include "support/FrontEndFixture.h"
#include "support/TestEngine.h"

namespace gf::test {
namespace {

// The window runner's own mouse handling, fed with the events SDL would deliver for a window of
// the canvas's size.
struct SdlInputTest : FrontEndFixture {
    std::unique_ptr<app::SdlInput> input;

    void OpenMenu(bool accepted) {
        Open("MainMenu", [accepted](SavedPrefs& p) {
            p.SetInt("Privacy", accepted ? 1 : 0);
            p.SetInt("settingpannel", 1);
        });
        input = std::make_unique<app::SdlInput>(*engine);
    }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        input->Handle(e, 1280, 720);
    }
    void ClickAt(int x, int y) {
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        Mouse(SDL_MOUSEBUTTONUP, x, y);
    }
    long PlayRequests() {
        const auto& asked = monetisation::AdsLoader::instance()->requests();
        return std::count(asked.begin(), asked.end(), "MainMenu_Ads");
    }
};

TEST_F(SdlInputTest, AClickOnTheExitDialogsBodyPressesNothingBehindIt) {
    OpenMenu(true);
    Back();  // the exit dialog pops in
    Frames(70);
    ASSERT_TRUE(Active("ExitDialoge"));
    ClickAt(640, 300);  // the dialog's body, over PLAY
    ClickAt(100, 650);  // the shade, far from the dialog
    Frames(5);
    EXPECT_EQ(PlayRequests(), 0);
    EXPECT_FALSE(Active("Loading"));
    EXPECT_TRUE(Active("ExitDialoge"));
    ClickAt(740, 410);  // NO
    EXPECT_FALSE(Active("ExitDialoge"));
    ClickAt(640, 330);  // PLAY, now uncovered
    EXPECT_EQ(PlayRequests(), 1);
}

TEST_F(SdlInputTest, TheHoverLookFollowsWhatIsOnTopAfterAFrame) {
    OpenMenu(true);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 640;
    move.motion.y = 330;
    input->Handle(move, 1280, 720);
    ASSERT_NE(input->hovered(), nullptr);
    EXPECT_EQ(input->hovered()->gameObject().name(), "Play");
    Back();  // the exit dialog opens without the mouse moving
    input->RefreshHover(1280, 720);
    EXPECT_EQ(input->hovered(), nullptr);
}

TEST_F(SdlInputTest, ADoubleClickOnPlayRequestsOnePlacement) {
    OpenMenu(true);
    ClickAt(640, 330);
    ClickAt(640, 330);  // in the same batch of events: the loading overlay is up already
    Frames(1);
    ClickAt(640, 330);
    EXPECT_EQ(PlayRequests(), 1);
    EXPECT_TRUE(Active("Loading"));
}

TEST_F(SdlInputTest, APressOnThePrivacyTextDoesNotStartTheGame) {
    OpenMenu(false);
    Frames(1);
    ASSERT_TRUE(Active("PrivacyPolicy"));
    ClickAt(640, 300);  // "This game stores your progress...", over PLAY
    Frames(3);
    EXPECT_EQ(PlayRequests(), 0);
    EXPECT_EQ(engine->scene().name(), "MainMenu");
    ClickAt(750, 470);  // ACCEPT
    EXPECT_FALSE(Active("PrivacyPolicy"));
    EXPECT_EQ(engine->prefs().GetInt("Privacy"), 1);
}

// Every key the game and the demo read reaches the engine from the window's key events.
TEST(SdlKeysTest, KeysOfTheGameAndTheDemoReachTheEngine) {
    const std::pair<SDL_Keycode, Key> keys[] = {
        {SDLK_ESCAPE, Key::Escape}, {SDLK_UP, Key::Up},       {SDLK_DOWN, Key::Down},
        {SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right}, {SDLK_w, Key::W},
        {SDLK_a, Key::A},           {SDLK_s, Key::S},         {SDLK_d, Key::D},
        {SDLK_q, Key::Q},           {SDLK_e, Key::E},         {SDLK_SPACE, Key::Space},
        {SDLK_RETURN, Key::Return}};
    auto engine = MakeEngine();
    app::SdlInput input(*engine);
    for (auto [code, key] : keys) {
        SCOPED_TRACE(static_cast<int>(key));
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        EXPECT_TRUE(input.Handle(e, 1280, 720));
        engine->Step(kFrame);
        EXPECT_TRUE(engine->input().GetKey(key));
        e.type = SDL_KEYUP;
        input.Handle(e, 1280, 720);
        engine->Step(kFrame);
        EXPECT_FALSE(engine->input().GetKey(key));
    }
}

}  // namespace
}  // namespace gf::test
