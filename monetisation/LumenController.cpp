/*
 * Drives the Lumen network and turns its notices into event texts. Start hands over the key,
 * attaches the listener and requests the first ads. The listener packs a reward into a text with
 * fields separated by "|", and onLumenEventReceived takes it apart again, pays through
 * OnRewardedComplete and requests the next video.
 */
#include "monetisation/LumenController.h"

#include <sstream>
#include <vector>

#include "ads/AdNetworks.h"
#include "core/Ref.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "monetisation/OnRewardedComplete.h"
#include "services/Application.h"
#include "services/BuildSettings.h"
#include "services/Log.h"

namespace gf::monetisation {

namespace {
Ref<LumenController> liveLumenController;

// Empty fields in the middle are kept, but an empty one at the end is dropped: "a||b" gives three
// parts, "a|b|" only two.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, by)) parts.push_back(part);
    return parts;
}
}  // namespace

LumenController* LumenController::instance() {
    return liveLumenController.Get();
}

void LumenController::Start() {
    if (instance() && instance() != this) {
        scene().Destroy(gameObject());
    } else {
        liveLumenController = this;
    }
    // The SDK key comes from the settings; it is handed over and never logged. Without one the
    // network stays off and the chains go on past it.
    const Secret& key = engine().settings().lumenSdkKey;
    if (key.empty()) {
        engine().log().Error(
            "The Lumen SDK key is not set. A valid SDK key is required to initialize Lumen.");
        return;
    }
    AdNetwork& lumen = engine().adNetworks().Lumen();
    lumen.Initialize(key.Reveal());
    if (instance() == this) ListenToTheSdk(lumen);  // only the live adapter takes the event texts
    lumen.SetUserId("demo_user");
    lumen.Load(AdKind::Interstitial);
    lumen.Load(AdKind::Rewarded);
}

// The SDK speaks in event texts; a finished rewarded video reports its reward this way.
void LumenController::ListenToTheSdk(AdNetwork& lumen) {
    lumen.SetListener([alive = AliveToken(), this](AdKind kind, const std::string& notice,
                                                   const std::string& detail) {
        if (alive.expired()) return;
        // The detail is cut at its first space, so "10 Coins" becomes
        // "REWARDAPPROVEDINFO|10|Coins". With no space the last field stays empty, Split drops it,
        // and the size check in onLumenEventReceived then refuses the reward.
        if (kind == AdKind::Rewarded && notice == "reward") {
            const auto space = detail.find(' ');
            onLumenEventReceived("REWARDAPPROVEDINFO|" + detail.substr(0, space) + "|" +
                                 (space == std::string::npos ? "" : detail.substr(space + 1)));
        } else {
            onLumenEventReceived(
                std::string(kind == AdKind::Rewarded ? "REWARDED_" : "INTERSTITIAL_") + notice);
        }
    });
}

void LumenController::Log(const std::string& message) {
    engine().log().Info(message);
}

// The try block also covers `whenNoAd`, so a standard exception thrown further down the chain is
// logged here and doesn't reach the caller.
void LumenController::ShowInterstitial(const std::function<void()>& whenNoAd) {
    Log("Showing interstitial ad");
    try {
        AdNetwork& lumen = engine().adNetworks().Lumen();
        if (lumen.Show(AdKind::Interstitial, {})) {
            return;
        }
        lumen.Load(AdKind::Interstitial);
        if (whenNoAd) whenNoAd();
    } catch (const std::exception& e) {
        Log(e.what());
    }
}

void LumenController::ShowRewardedInterstitial(const std::function<void()>& whenNoAd) {
    try {
        AdNetwork& lumen = engine().adNetworks().Lumen();
        if (lumen.Show(AdKind::Rewarded, {})) {
            return;
        }
        lumen.Load(AdKind::Rewarded);
        if (whenNoAd) whenNoAd();
    } catch (const std::exception& e) {
        Log(e.what());
    }
}

void LumenController::ShowBanner() {
    Log("Lumen banner shown at the bottom centre");
}

// Each text is logged, but only a reward text that arrives while the network is reachable, with at
// least three fields and a numeric second one, gets as far as the payment.
void LumenController::onLumenEventReceived(const std::string& ev) {
    Log(ev);
    if (engine().application().internetReachability() == NetworkReachability::NotReachable) return;
    if (ev.find("REWARDAPPROVEDINFO") == std::string::npos) return;
    const auto parts = Split(ev, '|');
    if (parts.size() < 3) return;
    double amount = 0.0;
    try {
        std::size_t used = 0;
        amount = std::stod(parts[1], &used);
        // std::stod accepts a number followed by other characters, so the whole field must have
        // been consumed: "5x" uses one character of two and is refused.
        if (used != parts[1].size()) return;
    } catch (const std::exception&) {
        return;  // not a number: nothing is granted
    }
    std::ostringstream text;
    text << "Rewarded " << amount << " " << parts[2];
    Log(text.str());
    // The amount goes only into the log line; what is paid, and whether a request is pending, is
    // decided by GiveReward.
    if (auto* granter = OnRewardedComplete::instance()) granter->GiveReward();
    engine().adNetworks().Lumen().Load(AdKind::Rewarded);
}

}  // namespace gf::monetisation
