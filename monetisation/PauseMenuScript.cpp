#include "monetisation/PauseMenuScript.h"

#include "core/ScriptFace.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "monetisation/AdsLoader.h"

namespace gf::monetisation {

void PauseMenuScript::PauseMenuPlay() {
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->PauseMenuAds();
}

void PauseMenuScript::PauseMenu_HomePlay() {
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->Pause_HomeAds();
    engine().scenes().LoadSceneAsync("Main Menu");
}

void PauseMenuScript::PauseMenu_RestartPlay() {
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->Pause_RestartAds();
    engine().scenes().LoadSceneAsync("Pause");
}

void PauseMenuScript::Next_Scene() {
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->Pause_RestartAds();
    engine().scenes().LoadSceneAsync("Game Over");
}

void PauseMenuScript::Publish(ScriptFace& face) {
    face.SetType("PauseMenuScript");
    face.Call("PauseMenuPlay", [this] { PauseMenuPlay(); });
    face.Call("PauseMenu_HomePlay", [this] { PauseMenu_HomePlay(); });
    face.Call("PauseMenu_RestartPlay", [this] { PauseMenu_RestartPlay(); });
    face.Call("Next_Scene", [this] { Next_Scene(); });
}

}  // namespace gf::monetisation
