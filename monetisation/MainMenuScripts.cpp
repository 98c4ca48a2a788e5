/*
 * Requests the main menu's ad placement when a loader is found, then starts the scene load either
 * way; Publish makes the operation callable from scripts under its own name.
 */
#include "monetisation/MainMenuScripts.h"

#include "core/ScriptFace.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "monetisation/AdsLoader.h"
#include "progress/SceneNames.h"

namespace gf::monetisation {

void MainMenuScripts::MainMenuPlay() {
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->MainMenu_Ads();
    engine().scenes().LoadSceneAsync(progress::scenenames::kAdHookPause);
}

void MainMenuScripts::Publish(ScriptFace& face) {
    face.SetType("MainMenuScripts");
    face.Call("MainMenuPlay", [this] { MainMenuPlay(); });
}

}  // namespace gf::monetisation
