#include "gameplay/Splash.h"

#include "engine/Engine.h"
#include "engine/SceneManager.h"

namespace gf::gameplay {

void Splash::Start() {
    StartCoroutine(OpenMainMenu());
}

Sequence Splash::OpenMainMenu() {
    co_await Wait(3.0);
    engine().scenes().LoadScene("MainMenu");
}

}  // namespace gf::gameplay
