#include "monetisation/OnRewardedComplete.h"

#include "core/Ref.h"
#include "engine/Engine.h"

namespace gf::monetisation {

namespace {
Ref<OnRewardedComplete> liveInstance;
}

OnRewardedComplete* OnRewardedComplete::instance() {
    return liveInstance.Get();
}

// It lives on the ad scheduler's object: the first stays, a copy goes with its object.
void OnRewardedComplete::Awake() {
    if (!instance()) liveInstance = this;
}

void OnRewardedComplete::GiveReward() {
    SavedPrefs& prefs = engine().prefs();
    if (prefs.GetInt("FreeCash", 0) != 1) return;
    prefs.SetInt("FreeCash", 0);  // first, so one request pays once
    prefs.SetInt("TotalEarning", prefs.GetInt("TotalEarning") + 100);
    prefs.SetInt("Earning", prefs.GetInt("Earning") + 100);
}

}  // namespace gf::monetisation
