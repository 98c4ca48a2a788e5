/*
 * Finds or makes the object that carries the ad components: a live AdsLoader wins, and only
 * without one is a new object built.
 */
#include "scenes/AdScheduler.h"

#include "core/Scene.h"
#include "monetisation/AdIds.h"
#include "monetisation/AdsLoader.h"
#include "monetisation/CorvidMobileAdsDemoScript.h"
#include "monetisation/FilesAdsManager.h"
#include "monetisation/LumenController.h"
#include "monetisation/OnRewardedComplete.h"
#include "monetisation/UAnalytical.h"
#include "monetisation/VireoAdsHelper.h"

namespace gf::scenes {

GameObject& AddAdScheduler(Scene& scene) {
    // The object returned here may have been made by an earlier scene, so it need not belong to
    // `scene`.
    if (monetisation::AdsLoader* live = monetisation::AdsLoader::instance())
        return live->gameObject();
    return BuildAdSchedulerObject(scene);
}

GameObject& BuildAdSchedulerObject(Scene& scene) {
    GameObject& object = scene.CreateObject("AdsLoader");
    object.AddComponent<monetisation::AdIds>();  // first: the adapters read it when they start
    auto& scheduler = object.AddComponent<monetisation::AdsLoader>();
    object.AddComponent<monetisation::CorvidMobileAdsDemoScript>();
    object.AddComponent<monetisation::LumenController>();
    object.AddComponent<monetisation::FilesAdsManager>();
    object.AddComponent<monetisation::VireoAdsHelper>();
    object.AddComponent<monetisation::OnRewardedComplete>();
    // The logger is added after the scheduler, so the scheduler's pointer to it can be set only
    // now.
    scheduler.Analyticals = &object.AddComponent<monetisation::UAnalytical>();
    return object;
}

}  // namespace gf::scenes
