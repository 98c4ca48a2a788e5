/*
 * Handles the buttons of a results screen by requesting an ad placement and then starting a scene
 * load. The load doesn't depend on the ads: when AdsLoader::For finds no loader, the placement is
 * skipped and the scene is still loaded. Publish exposes the three operations to scripts by name.
 */
#include "monetisation/GameOverScript.h"

#include "core/ScriptFace.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "monetisation/AdsLoader.h"
#include "progress/SceneNames.h"

namespace gf::monetisation {

void GameOverScript::GOHome() {
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->GameOver_HomeAds();
    engine().scenes().LoadSceneAsync(progress::scenenames::kAdHookMainMenu);
}

void GameOverScript::GO_NextPlay() {
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->GameOver_NextAds();
    engine().scenes().LoadSceneAsync(progress::scenenames::kAdHookMainMenu);
}

void GameOverScript::GO_RestartPlay() {
    if (AdsLoader* ads = AdsLoader::For(*this)) ads->GameOver_RestartAds();
    engine().scenes().LoadSceneAsync(progress::scenenames::kGameOver);
}

void GameOverScript::Publish(ScriptFace& face) {
    face.SetType("GameOverScript");
    face.Call("GOHome", [this] { GOHome(); });
    face.Call("GO_NextPlay", [this] { GO_NextPlay(); });
    face.Call("GO_RestartPlay", [this] { GO_RestartPlay(); });
}

}  // namespace gf::monetisation
