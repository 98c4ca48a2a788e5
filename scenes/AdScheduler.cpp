#include "scenes/AdScheduler.h"

#include "monetisation/AdsLoader.h"
#include "monetisation/OnRewardedComplete.h"
#include "monetisation/UAnalytical.h"

namespace gf::scenes {

GameObject& AddAdScheduler(Scene& scene) {
    GameObject& object = scene.CreateObject("AdsLoader");
    auto& scheduler = object.AddComponent<monetisation::AdsLoader>();
    object.AddComponent<monetisation::OnRewardedComplete>();
    scheduler.Analyticals = &object.AddComponent<monetisation::UAnalytical>();
    return object;
}

}  // namespace gf::scenes
