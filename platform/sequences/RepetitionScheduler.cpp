/*
 * Holds actions with an absolute due time in game time and runs the due ones from Tick. Cancelling
 * only marks an entry; Tick alone erases, after its pass, so an action can cancel or add entries
 * while the pass is running.
 */
#include "sequences/RepetitionScheduler.h"

#include <algorithm>

#include "core/Component.h"
#include "services/FrameClock.h"

namespace gf {

namespace {
constexpr double kEpsilon = 1e-6;
constexpr int kMaxRunsPerFrame = 100;  // a tiny period must not stall a frame
}  // namespace

void RepetitionScheduler::Add(const Component& owner, std::string name,
                              std::function<void()> action, double delay, double period) {
    auto e = std::make_unique<Entry>();
    e->owner = &owner;
    e->ownerAlive = owner.AliveToken();
    e->name = std::move(name);
    e->action = std::move(action);
    // A negative delay counts as zero, and even then the action waits for a Tick.
    e->dueAt = clock_.time() + std::max(0.0, delay);
    e->period = period;
    entries_.push_back(std::move(e));
}

void RepetitionScheduler::CancelAll(const Component& owner) {
    for (auto& e : entries_)
        if (e->owner == &owner) e->cancelled = true;
}

void RepetitionScheduler::Cancel(const Component& owner, const std::string& name) {
    for (auto& e : entries_)
        if (e->owner == &owner && e->name == name) e->cancelled = true;
}

bool RepetitionScheduler::IsPending(const Component& owner, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->owner == &owner && e->name == name && !e->cancelled && !e->ownerAlive.expired();
    });
}

void RepetitionScheduler::Tick() {
    // Entries added by an action lie beyond this count and wait for the next Tick.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Growth of the vector moves only the pointers, so this reference survives an Add made by
        // the action.
        Entry& e = *entries_[i];
        // Catches up on missed periods: due at 1.0 with period 0.25, a Tick at 1.6 runs the action
        // three times and leaves 1.75. Past the cap, the backlog stays due for the next Tick.
        for (int runs = 0; runs < kMaxRunsPerFrame; ++runs) {
            if (e.cancelled || e.ownerAlive.expired()) {
                e.cancelled = true;
                break;
            }
            if (clock_.time() + kEpsilon < e.dueAt) break;
            if (e.period > 0.0) {
                e.dueAt += e.period;
            } else {
                e.cancelled = true;
            }
            e.action();  // may add entries or cancel this one
        }
    }
    std::erase_if(entries_, [](const auto& e) { return e->cancelled; });
}

}  // namespace gf
