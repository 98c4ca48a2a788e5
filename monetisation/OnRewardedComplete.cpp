#include "monetisation/OnRewardedComplete.h"

#include "core/Ref.h"
#include "engine/Engine.h"
#include "prefs/SavedPrefs.h"
#include "progress/PrefKeys.h"
#include "progress/SavedCounter.h"

namespace gf::monetisation {

namespace {
Ref<OnRewardedComplete> liveOnRewardedComplete;
}

OnRewardedComplete* OnRewardedComplete::instance() {
    return liveOnRewardedComplete.Get();
}

// It lives on the ad scheduler's object: the first stays, a copy goes with its object.
void OnRewardedComplete::Awake() {
    if (!instance()) liveOnRewardedComplete = this;
}

void OnRewardedComplete::GiveReward() {
    SavedPrefs& prefs = engine().prefs();
    if (prefs.GetInt(progress::keys::kFreeCash, 0) != 1) return;
    prefs.SetInt(progress::keys::kFreeCash, 0);  // first, so one request pays once
    progress::SavedCounter::Add(prefs, progress::keys::kTotalEarning, 100);
    progress::SavedCounter::Add(prefs, progress::keys::kEarning, 100);
}

}  // namespace gf::monetisation
