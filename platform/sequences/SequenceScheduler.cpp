#include "sequences/SequenceScheduler.h"

#include <algorithm>

#include "core/Component.h"
#include "services/FrameClock.h"
#include "services/Log.h"

namespace gf {

namespace {
constexpr double kEpsilon = 1e-6;  // frame times summed as doubles drift by far less than this
}

SequenceScheduler::~SequenceScheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

void SequenceScheduler::Start(Component& owner, Sequence sequence) {
    auto entry = std::make_unique<Entry>();
    entry->owner = &owner;
    entry->ownerAlive = owner.AliveToken();
    entry->handle = sequence.Release();
    if (!entry->handle) return;
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    // The body runs up to its first wait right away, as the caller expects. A finished entry
    // keeps a null handle until the next Tick drops it, so nothing shifts under a running Tick.
    Resume(ref);
}

void SequenceScheduler::StopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e->owner == &owner) e->stopped = true;
}

bool SequenceScheduler::Due(const Entry& e) const {
    if (clock_.frameCount() < e.earliestFrame) return false;
    switch (e.kind) {
        case WakeRequest::Kind::NextFrame:
            return true;
        case WakeRequest::Kind::GameTime:
            return clock_.time() + kEpsilon >= e.wakeAt;
        case WakeRequest::Kind::RealTime:
            return clock_.unscaledTime() + kEpsilon >= e.wakeAt;
    }
    return true;
}

void SequenceScheduler::Schedule(Entry& e) {
    const WakeRequest& w = e.handle.promise().wake;
    e.kind = w.kind;
    e.earliestFrame = clock_.frameCount() + 1;
    if (w.kind == WakeRequest::Kind::GameTime) e.wakeAt = clock_.time() + w.seconds;
    if (w.kind == WakeRequest::Kind::RealTime) e.wakeAt = clock_.unscaledTime() + w.seconds;
}

bool SequenceScheduler::Resume(Entry& e) {
    if (e.stopped || e.ownerAlive.expired()) {
        e.handle.destroy();
        e.handle = {};
        return false;
    }
    e.handle.resume();
    auto& promise = e.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            log_.Error(std::string("A timed sequence failed and was ended: ") + ex.what());
        } catch (...) {
            log_.Error("A timed sequence failed and was ended.");
        }
    }
    if (e.handle.done() || e.stopped) {
        e.handle.destroy();
        e.handle = {};
        return false;
    }
    Schedule(e);
    return true;
}

void SequenceScheduler::Tick() {
    // Sequences started during this pass were already run up to their first wait.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.handle) continue;
        if (e.stopped || e.ownerAlive.expired()) {
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        if (Due(e)) Resume(e);
    }
    std::erase_if(entries_, [](const auto& e) { return !e->handle; });
}

std::size_t SequenceScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(),
        [](const auto& e) { return e->handle && !e->stopped && !e->ownerAlive.expired(); }));
}

}  // namespace gf
