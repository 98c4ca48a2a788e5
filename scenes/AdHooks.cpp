/*
 * Creates a new object for one ad script on each call, without looking for an existing one, so a
 * scene builder should call its function once.
 */
#include "scenes/AdHooks.h"

#include "core/Scene.h"
#include "monetisation/GameOverScript.h"
#include "monetisation/MainMenuScripts.h"
#include "monetisation/PauseMenuScript.h"

namespace gf::scenes {

void AddMainMenuAdHooks(Scene& scene) {
    scene.CreateObject("MainMenuScripts").AddComponent<monetisation::MainMenuScripts>();
}

void AddPauseMenuAdHooks(Scene& scene) {
    scene.CreateObject("PauseMenuScript").AddComponent<monetisation::PauseMenuScript>();
}

void AddGameOverAdHooks(Scene& scene) {
    scene.CreateObject("GameOverScript").AddComponent<monetisation::GameOverScript>();
}

}  // namespace gf::scenes
