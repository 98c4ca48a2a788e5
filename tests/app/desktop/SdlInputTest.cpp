#include <gtest/gtest.h>

#include "app/desktop/SdlInput.h"
#include "support/TestEngine.h"

namespace gf::test {
namespace {

// Every key the game and the demo read reaches the engine from the window's key events.
TEST(SdlInputTest, KeysOfTheGameAndTheDemoReachTheEngine) {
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
