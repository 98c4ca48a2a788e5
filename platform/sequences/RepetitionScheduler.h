#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gf {

class Component;
class FrameClock;

// Timed repetitions: an action of a component invoked by name after a delay and then every
// period, in game time. They end when cancelled or when their component is freed.
class RepetitionScheduler {
  public:
    explicit RepetitionScheduler(const FrameClock& clock) : clock_(clock) {}

    // period <= 0 runs the action once.
    void Add(const Component& owner, std::string name, std::function<void()> action, double delay,
             double period);
    void CancelAll(const Component& owner);
    void Cancel(const Component& owner, const std::string& name);
    bool IsPending(const Component& owner, const std::string& name) const;
    // Runs everything due (the frame's repetition phase).
    void Tick();

  private:
    struct Entry {
        const Component* owner;
        std::weak_ptr<const void> ownerAlive;
        std::string name;
        std::function<void()> action;
        double dueAt;
        double period;
        bool cancelled = false;
    };

    const FrameClock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace gf
