/*
 * Keeps one live holder of the ad identifiers and fills it from the build's settings in Awake; the
 * Pixa adapter reads its app id there.
 */
#include "monetisation/AdIds.h"

#include "core/Ref.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "services/BuildSettings.h"

namespace gf::monetisation {

namespace {
Ref<AdIds> liveAdIds;
}

AdIds* AdIds::_instance() {
    return liveAdIds.Get();
}

void AdIds::Awake() {
    if (_instance() && _instance() != this) {
        // A second holder leaves before copying, so the live one stays in place.
        scene().Destroy(gameObject());
        return;
    }
    liveAdIds = this;
    const AdIdentifiers& ids = engine().settings().adIds;
    PixaAppId = ids.PixaAppId;
    PixaBannerId = ids.PixaBannerId;
    PixaInterstitialId = ids.PixaInterstitialId;
    PixaRewardedVideoId = ids.PixaRewardedVideoId;
    VireoAdId = ids.VireoAdId;
    FerriteAdId = ids.FerriteAdId;
}

}  // namespace gf::monetisation
