/*
 * Recognises the fullscreen keys, flips the window's mode and stores the new choice in the
 * preferences; both the saved start state and the toggle go through Set.
 */
#include "app/desktop/FullscreenToggle.h"

#include "prefs/SavedPrefs.h"

namespace gf::app {

bool FullscreenToggle::IsToggleKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    return code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER));
}

void FullscreenToggle::ApplySaved() {
    Set(prefs_.GetInt(kPref, 0) == 1);
}

bool FullscreenToggle::Handle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    if (!IsToggleKey(event.key)) return false;
    // Releases and repeats are swallowed too but change nothing, otherwise holding F11 would
    // flicker between modes.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        Set(!fullscreen_);
        prefs_.SetInt(kPref, fullscreen_ ? 1 : 0);
    }
    return true;
}

void FullscreenToggle::Set(bool on) {
    fullscreen_ = on;
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace gf::app
