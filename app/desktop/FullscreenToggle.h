#pragma once

#include <SDL.h>

namespace gf {
class SavedPrefs;
}

namespace gf::app {

// F11 and Alt+Enter switch the window between fullscreen (at the desktop's size) and a window.
// The choice is the saved preference "Fullscreen" (1 or 0) and comes back at the next start.
// Without a window (tests) only the choice is kept and saved.
class FullscreenToggle {
  public:
    static constexpr const char* kPref = "Fullscreen";

    FullscreenToggle(SDL_Window* window, SavedPrefs& prefs) : window_(window), prefs_(prefs) {}

    static bool IsToggleKey(const SDL_KeyboardEvent& key);
    // Puts the window the way it was last left (a window when nothing is saved).
    void ApplySaved();
    // Toggles on F11 or Alt+Enter going down; true when the event was one of them, so that the
    // game does not see it.
    bool Handle(const SDL_Event& event);
    bool fullscreen() const { return fullscreen_; }

  private:
    void Set(bool on);

    SDL_Window* window_;
    SavedPrefs& prefs_;
    bool fullscreen_ = false;
};

}  // namespace gf::app
