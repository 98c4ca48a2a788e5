#pragma once

#include <SDL.h>

#include "core/Ref.h"

namespace gf {
class Button;
class Engine;
}  // namespace gf

namespace gf::app {

// Turns SDL events into the engine's input: keys, a game controller, the pointer and clicks on
// the UI. A click reaches a button when it is pressed and released over it.
class SdlInput {
  public:
    explicit SdlInput(Engine& engine) : engine_(engine) {}
    ~SdlInput();

    // Returns false when the window was closed.
    bool Handle(const SDL_Event& event, int windowWidth, int windowHeight);
    const Button* hovered() const { return hovered_.Get(); }
    // Finds the hovered button again for the pointer's last place, after a frame may have moved
    // or covered what lies under it.
    void RefreshHover(int windowWidth, int windowHeight);
    const Button* pressed() const { return pressed_.Get(); }

  private:
    void Pointer(int x, int y, bool held, int width, int height);

    Engine& engine_;
    Ref<Button> hovered_;
    Ref<Button> pressed_;
    SDL_GameController* controller_ = nullptr;
    float leftTrigger_ = 0.0f, rightTrigger_ = 0.0f;
    bool mouseHeld_ = false;
    bool pointerSeen_ = false;
    int pointerX_ = 0, pointerY_ = 0;
};

}  // namespace gf::app
