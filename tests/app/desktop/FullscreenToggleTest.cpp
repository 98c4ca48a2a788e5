/*
 * Feeds hand-made SDL key events to the fullscreen toggle and checks three things after each:
 * whether the event was consumed, which state the toggle is in, and whether the saved preference
 * agrees. A second test follows the choice through the preferences folder into a new toggle. No
 * window is needed, as the toggle is given a null one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/desktop/FullscreenToggle.h"
#include "prefs/SavedPrefs.h"
#include "services/Log.h"

namespace gf::test {
namespace {

using app::FullscreenToggle;

// The event starts zeroed, so fields not set here are 0. A non-zero repeat marks a key-down that
// comes from holding the key.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

TEST(FullscreenToggleTest, F11AndAltEnterToggleOthersPassThrough) {
    // Consumed and toggled are separate: releasing or holding F11 is swallowed but leaves the
    // state alone, so one long press counts once.
    struct Case {
        const char* what;
        SDL_Event event;
        bool consumed;
        bool fullscreenAfter;
    };
    // One toggle in a row of events: each case starts from the state the previous one left.
    const Case cases[] = {
        {"F11 down", KeyEvent(SDL_KEYDOWN, SDLK_F11), true, true},
        {"F11 up", KeyEvent(SDL_KEYUP, SDLK_F11), true, true},
        {"F11 held (repeat)", KeyEvent(SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 1), true, true},
        {"Enter alone", KeyEvent(SDL_KEYDOWN, SDLK_RETURN), false, true},
        {"left Alt+Enter", KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), true, false},
        {"right Alt+keypad Enter", KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT), true, true},
        {"Alt+F4", KeyEvent(SDL_KEYDOWN, SDLK_F4, KMOD_LALT), false, true},
        {"Space", KeyEvent(SDL_KEYDOWN, SDLK_SPACE), false, true},
    };
    Log log;
    SavedPrefs prefs(log, "");
    FullscreenToggle toggle(nullptr, prefs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(toggle.Handle(c.event), c.consumed);
        EXPECT_EQ(toggle.fullscreen(), c.fullscreenAfter);
        // Checked after events that pass through as well, so the preference may not drift from the
        // state.
        EXPECT_EQ(prefs.GetInt(FullscreenToggle::kPref), c.fullscreenAfter ? 1 : 0);
    }
}

TEST(FullscreenToggleTest, TheChoiceComesBackAtTheNextStart) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("galeforce-fullscreen-" +
                      std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // A folder left by an interrupted run could carry the same name and a saved choice, which
    // would break the first expectation.
    std::filesystem::remove_all(dir);
    Log log;
    {
        SavedPrefs prefs(log, dir.string());
        FullscreenToggle first(nullptr, prefs);
        first.ApplySaved();
        EXPECT_FALSE(first.fullscreen());  // a window when nothing is saved
        first.Handle(KeyEvent(SDL_KEYDOWN, SDLK_F11));
    }
    {
        // The first preferences object is gone by now, so the choice can only arrive through the
        // folder.
        SavedPrefs prefs(log, dir.string());
        FullscreenToggle next(nullptr, prefs);
        next.ApplySaved();
        EXPECT_TRUE(next.fullscreen());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gf::test
