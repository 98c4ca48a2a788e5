/*
 * Start launches a coroutine instead of waiting itself, so frames keep running until the main menu
 * is loaded.
 */
#include "gameplay/Splash.h"

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "progress/SceneNames.h"

namespace gf::gameplay {

void Splash::Start() {
    StartCoroutine(OpenMainMenu());
}

Sequence Splash::OpenMainMenu() {
    co_await Wait(3.0);
    engine().scenes().LoadScene(progress::scenenames::kMainMenu);
}

}  // namespace gf::gameplay
