/*
 * Translates SDL events into the engine's input state and into clicks on UI buttons. Handle
 * receives the events one at a time; mouse events go through Pointer, which converts the window
 * position to canvas coordinates and finds the button there. RefreshHover repeats that search with
 * the remembered position, for frames in which the mouse rests but the scene changes. The pressed
 * button is kept from press to release, and the trigger values are kept between axis events.
 */
#include "app/desktop/SdlInput.h"

#include <optional>

#include "core/Scene.h"
#include "engine/Engine.h"
#include "input/Input.h"
#include "ui/Button.h"
#include "ui/CanvasQuery.h"

namespace gf::app {

namespace {
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        // The back key of a mobile device acts as Escape.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_w:
            return Key::W;
        case SDLK_a:
            return Key::A;
        case SDLK_s:
            return Key::S;
        case SDLK_d:
            return Key::D;
        case SDLK_q:
            return Key::Q;
        case SDLK_e:
            return Key::E;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        default:
            // Other keys have no meaning here, and Handle ignores them.
            return std::nullopt;
    }
}
float Stick(Sint16 v) {
    // The dead zone keeps a stick at rest from drifting: 3999 gives 0, while 4000 gives about 0.12
    // and 16384 about 0.5.
    return v > -4000 && v < 4000 ? 0.0f : static_cast<float>(v) / 32767.0f;
}
}  // namespace

SdlInput::~SdlInput() {
    if (controller_) SDL_GameControllerClose(controller_);
}

void SdlInput::Pointer(int x, int y, bool held, int width, int height) {
    pointerSeen_ = true;
    pointerX_ = x;
    pointerY_ = y;
    const glm::vec2 canvas = CanvasMapping::ForWindow(width, height)
                                 .ToCanvas({static_cast<float>(x), static_cast<float>(y)});
    engine_.input().SetPointer(canvas, held);
    hovered_ = ButtonAt(engine_.scene(), canvas);
}

void SdlInput::RefreshHover(int width, int height) {
    // Until a mouse event arrives there is no real position, and the initial one must not
    // highlight a button.
    if (!pointerSeen_) return;
    hovered_ =
        ButtonAt(engine_.scene(),
                 CanvasMapping::ForWindow(width, height)
                     .ToCanvas({static_cast<float>(pointerX_), static_cast<float>(pointerY_)}));
}

bool SdlInput::Handle(const SDL_Event& e, int width, int height) {
    Input& in = engine_.input();
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine_.NotifyPause(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine_.NotifyPause(false);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Holding a key sends repeated presses; the held state was already set by the first.
            if (e.key.repeat) break;
            if (auto key = KeyOf(e.key.keysym.sym)) in.SetKeyHeld(*key, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            // The left button's state is remembered from its own events, so a drag is passed on as
            // held.
            Pointer(e.motion.x, e.motion.y, mouseHeld_, width, height);
            break;
        case SDL_MOUSEWHEEL:
            in.AddScroll(static_cast<float>(e.wheel.y) * 0.1f);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_RIGHT) in.SetPointerButton(1, true);
            if (e.button.button == SDL_BUTTON_MIDDLE) in.SetPointerButton(2, true);
            if (e.button.button != SDL_BUTTON_LEFT) break;
            mouseHeld_ = true;
            Pointer(e.button.x, e.button.y, true, width, height);
            // Must follow Pointer, which has just found the button under this position.
            pressed_ = hovered_;
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_RIGHT) in.SetPointerButton(1, false);
            if (e.button.button == SDL_BUTTON_MIDDLE) in.SetPointerButton(2, false);
            if (e.button.button != SDL_BUTTON_LEFT) break;
            mouseHeld_ = false;
            Pointer(e.button.x, e.button.y, false, width, height);
            // A click needs press and release on the same button, so sliding off before letting go
            // cancels it. The null check matters because two empty references would compare equal.
            if (Button* b = pressed_.Get(); b && b == hovered_.Get()) b->Click();
            pressed_ = nullptr;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // The first controller that opens is kept and later ones are ignored. In this event
            // the number is a device index, which is what the open call expects.
            if (!controller_) controller_ = SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                in.SetAxisOverride("Horizontal", Stick(e.caxis.value));
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
                leftTrigger_ = Stick(e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                rightTrigger_ = Stick(e.caxis.value);
            // An event carries one axis, so the other trigger's last value is needed here: right
            // 1.0 and left 0.25 give 0.75.
            in.SetAxisOverride("Vertical", rightTrigger_ - leftTrigger_);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) in.SetKeyHeld(Key::Space, down);
            // Back and B both act as Escape, so releasing either one releases the key.
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK ||
                e.cbutton.button == SDL_CONTROLLER_BUTTON_B)
                in.SetKeyHeld(Key::Escape, down);
            break;
        }
        default:
            break;
    }
    // Only SDL_QUIT asks the caller to stop; unknown events count as handled.
    return true;
}

}  // namespace gf::app
