#include "scenes/AdScheduler.h"

#include "monetisation/AdsLoader.h"
#include "monetisation/OnRewardedComplete.h"

namespace gf::scenes {

GameObject& AddAdScheduler(Scene& scene) {
    GameObject& object = scene.CreateObject("AdsLoader");
    object.AddComponent<monetisation::AdsLoader>();
    object.AddComponent<monetisation::OnRewardedComplete>();
    return object;
}

}  // namespace gf::scenes
