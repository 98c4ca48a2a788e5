/*
 * Simulates ad networks in memory: each keeps readiness and counters per kind of ad and reports to
 * one listener through notices. Show first calls the owner's hook, which adds the ad to the shared
 * history, and only then sends its notices. Initialize must have had a non-empty key before that,
 * or Load reports a failure and Show returns false.
 */
#include "ads/AdNetworks.h"

#include "services/FrameClock.h"

namespace gf {

namespace {
// Indexed by the enum's value, so the order must match AdKind: "video" sits at 2 and becomes
// AdKind::Video.
constexpr const char* kKindNames[] = {"interstitial", "rewarded", "video", "banner"};
}

std::optional<AdKind> AdKindFromName(std::string_view name) {
    for (int i = 0; i < 4; ++i)
        if (name == kKindNames[i]) return static_cast<AdKind>(i);
    return std::nullopt;
}

std::string AdKindName(AdKind kind) {
    return kKindNames[static_cast<int>(kind)];
}

std::optional<AdResult> AdResultFromName(std::string_view name) {
    if (name == "finished") return AdResult::Finished;
    if (name == "skipped") return AdResult::Skipped;
    if (name == "failed") return AdResult::Failed;
    return std::nullopt;
}

void AdNetwork::MarkReady(AdKind kind, bool ready) {
    // Compared before the write, so setting true over true sends no availability notice.
    const bool changed = ready_[Index(kind)] != ready;
    ready_[Index(kind)] = ready;
    if (changed && kind == AdKind::Rewarded) Notify(kind, "availability", ready ? "True" : "False");
}

void AdNetwork::SetReady(AdKind kind, bool ready) {
    MarkReady(kind, ready);
}

void AdNetwork::Load(AdKind kind) {
    ++loads_[Index(kind)];
    if (!initialized_) {
        Notify(kind, "failed to load", "The SDK is not initialized");
        return;
    }
    if (refill_) MarkReady(kind, true);
    if (ready_[Index(kind)]) {
        Notify(kind, "loaded");
    } else {
        Notify(kind, "failed to load", "No fill");
    }
}

bool AdNetwork::Show(AdKind kind, const std::function<void(AdResult)>& done) {
    if (!IsReady(kind)) return false;
    ++shown_[Index(kind)];
    if (onShown_) onShown_(*this, kind);
    // With refill on, readiness stays true and nothing is announced; with it off, a rewarded ad
    // announces "False" here, ahead of "opened".
    MarkReady(kind, refill_);
    showing_ = true;
    if (nextResult_ == AdResult::Failed) {
        Notify(kind, "show failed", "Ad could not be played");
        showing_ = false;
        if (done) done(nextResult_);
        return true;
    }
    Notify(kind, "opened");
    if (kind == AdKind::Rewarded) Notify(kind, "started");
    if (kind == AdKind::Rewarded && nextResult_ == AdResult::Finished)
        Notify(kind, "reward", "10 Coins");
    // Cleared before the callback, so showing() is already false inside done, and "closed" comes
    // after it.
    showing_ = false;
    if (done) done(nextResult_);
    Notify(kind, "closed");
    return true;
}

AdNetworks::AdNetworks(const FrameClock& clock)
    : clock_(clock),
      networks_{AdNetwork("Pixa"), AdNetwork("Lumen"), AdNetwork("Ferrite"), AdNetwork("Vireo")} {
    for (AdNetwork& n : networks_)
        n.onShown_ = [this](const AdNetwork& network, AdKind kind) { Record(network, kind); };
}

// The pointer holds as long as this object, since networks_ is filled in the constructor and never
// resized.
AdNetwork* AdNetworks::Find(std::string_view name) {
    for (AdNetwork& n : networks_)
        if (n.name() == name) return &n;
    return nullptr;
}

void AdNetworks::Record(const AdNetwork& network, AdKind kind) {
    history_.push_back(network.name() + " " + AdKindName(kind));
    lastShown_ = history_.back();
    lastShownAt_ = clock_.unscaledTime();
}

}  // namespace gf
