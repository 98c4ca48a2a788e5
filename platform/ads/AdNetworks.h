#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdBanner.h"

namespace gf {

class FrameClock;

enum class AdKind { Interstitial, Rewarded, Video, Banner };
enum class AdResult { Finished, Skipped, Failed };

// "interstitial", "rewarded", "video", "banner".
std::optional<AdKind> AdKindFromName(std::string_view name);
std::string AdKindName(AdKind kind);
std::optional<AdResult> AdResultFromName(std::string_view name);  // "finished", "skipped", "failed"

// One ad network as the game sees its SDK: whether an ad of a kind is ready, loading one, showing
// one with a result. Locally simulated: once initialised, every kind starts ready and a shown ad
// is replaced at once, unless a test or script empties the inventory.
class AdNetwork {
  public:
    explicit AdNetwork(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // Starts the SDK with the key the network issued to the game; without one (empty) it stays
    // off: nothing is ever ready and every load fails.
    void Initialize(const std::string& key) { initialized_ = initialized_ || !key.empty(); }
    bool initialized() const { return initialized_; }
    bool IsReady(AdKind kind) const { return initialized_ && ready_[Index(kind)]; }
    void Load(AdKind kind);
    // Shows a ready ad and reports its result; false (nothing shown) when none is ready. A shown
    // ad is told to the network's owner, which keeps the history.
    bool Show(AdKind kind, const std::function<void(AdResult)>& done);
    // An ad is on screen: from its opening until its result has been told.
    bool showing() const { return showing_; }

    // The SDK's notices: "loaded", "failed to load", "opened", "started" (rewarded), "reward",
    // "closed", "show failed" (an ad that could not play) and "availability" (rewarded readiness
    // changed, detail "True"/"False"), each with a detail text (failure message, reward); one
    // listener at a time, as an adapter registers its handlers.
    using Listener =
        std::function<void(AdKind kind, const std::string& notice, const std::string& detail)>;
    void SetListener(Listener listener) { listener_ = std::move(listener); }

    // Simulation controls.
    void SetReady(AdKind kind, bool ready);
    // The user rewarded videos are credited to.
    void SetUserId(std::string id) { userId_ = std::move(id); }
    const std::string& userId() const { return userId_; }
    // The app's background state as its adapter passes it on.
    void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    void SetRefill(bool refill) { refill_ = refill; }
    void SetNextResult(AdResult result) { nextResult_ = result; }
    int shown(AdKind kind) const { return shown_[Index(kind)]; }
    int loads(AdKind kind) const { return loads_[Index(kind)]; }

  private:
    static std::size_t Index(AdKind kind) { return static_cast<std::size_t>(kind); }
    std::string name_;
    std::array<bool, 4> ready_{true, true, true, true};
    std::array<int, 4> shown_{};
    std::array<int, 4> loads_{};
    bool initialized_ = false;
    bool showing_ = false;
    bool refill_ = true;
    AdResult nextResult_ = AdResult::Finished;
    Listener listener_;
    std::function<void(const AdNetwork&, AdKind)> onShown_;  // set by AdNetworks
    friend class AdNetworks;
    std::string userId_;
    bool paused_ = false;
    void MarkReady(AdKind kind, bool ready);
    void Notify(AdKind kind, const char* notice, const std::string& detail = "") {
        if (listener_) listener_(kind, notice, detail);
    }
};

// The four networks the game works with.
class AdNetworks {
  public:
    AdBanner banner;  // the one banner (Pixa's)
    explicit AdNetworks(const FrameClock& clock);
    AdNetworks(const AdNetworks&) = delete;  // the networks report to this object
    AdNetworks& operator=(const AdNetworks&) = delete;
    AdNetwork& Pixa() { return networks_[0]; }
    AdNetwork& Lumen() { return networks_[1]; }
    AdNetwork& Ferrite() { return networks_[2]; }
    AdNetwork& Vireo() { return networks_[3]; }
    AdNetwork* Find(std::string_view name);
    // Every shown ad in order, as "Network kind" (for tests, transcripts and the desktop notice).
    const std::vector<std::string>& history() const { return history_; }
    // The last ad shown and when (real seconds), for the desktop runner's overlay.
    const std::string& lastShown() const { return lastShown_; }
    double lastShownAt() const { return lastShownAt_; }

  private:
    const FrameClock& clock_;
    std::vector<AdNetwork> networks_;
    std::vector<std::string> history_;
    std::string lastShown_;
    double lastShownAt_ = -1.0;
    void Record(const AdNetwork& network, AdKind kind);
};

}  // namespace gf
