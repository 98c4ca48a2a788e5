#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sequences/Sequence.h"

namespace gf {

class Component;
class FrameClock;
class Log;

// Runs the timed sequences of all components. A sequence resumes only while its owner is alive
// and has not been stopped; stopping one that is running right now ends it at its next wait.
class SequenceScheduler {
  public:
    SequenceScheduler(const FrameClock& clock, Log& log) : clock_(clock), log_(log) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    void Start(Component& owner, Sequence sequence);
    void StopAll(const Component& owner);
    // Resumes every sequence whose wait is over (the frame's sequence phase).
    void Tick();
    std::size_t Count() const;

  private:
    struct Entry {
        const Component* owner;
        std::weak_ptr<const void> ownerAlive;
        Sequence::Handle handle;
        WakeRequest::Kind kind = WakeRequest::Kind::NextFrame;
        double wakeAt = 0.0;
        std::uint64_t earliestFrame = 0;
        bool stopped = false;
    };

    // Resumes once; a finished or stopped entry is left with a null handle.
    bool Resume(Entry& entry);
    bool Due(const Entry& entry) const;
    void Schedule(Entry& entry);

    const FrameClock& clock_;
    Log& log_;
    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace gf
