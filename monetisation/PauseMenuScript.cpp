/*
 * Gives the pause panel's operations their ad placements and scene loads, and publishes them to
 * scripts by name. A missing AdsLoader only skips the ad; the scene load that follows still
 * happens.
 */
#include "monetisation/PauseMenuScript.h"

#include "core/ScriptFace.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "monetisation/AdsLoader.h"
#include "progress/SceneNames.h"

namespace gf::monetisation {

// Unlike the other operations here, this one only requests its ad and loads no scene, so the
// current scene stays.
void PauseMenuScript::PauseMenuPlay() {
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->PauseMenuAds();
}

void PauseMenuScript::PauseMenu_HomePlay() {
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->Pause_HomeAds();
    engine().scenes().LoadSceneAsync(progress::scenenames::kAdHookMainMenu);
}

void PauseMenuScript::PauseMenu_RestartPlay() {
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->Pause_RestartAds();
    engine().scenes().LoadSceneAsync(progress::scenenames::kAdHookPause);
}

void PauseMenuScript::Next_Scene() {
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->Pause_RestartAds();
    engine().scenes().LoadSceneAsync(progress::scenenames::kGameOver);
}

void PauseMenuScript::Publish(ScriptFace& face) {
    face.SetType("PauseMenuScript");
    face.Call("PauseMenuPlay", [this] { PauseMenuPlay(); });
    face.Call("PauseMenu_HomePlay", [this] { PauseMenu_HomePlay(); });
    face.Call("PauseMenu_RestartPlay", [this] { PauseMenu_RestartPlay(); });
    face.Call("Next_Scene", [this] { Next_Scene(); });
}

}  // namespace gf::monetisation
