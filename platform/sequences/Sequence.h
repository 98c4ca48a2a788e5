#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace gf {

// What a suspended sequence waits for.
struct WakeRequest {
    enum class Kind { NextFrame, GameTime, RealTime };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
};

// A timed sequence: a coroutine that a component starts with StartCoroutine and that waits with
// `co_await Wait(s)`, `co_await WaitRealtime(s)` or `co_await NextFrame()`.
class Sequence {
  public:
    struct promise_type {
        WakeRequest wake;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WakeAwaiter {
    WakeRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept { handle.promise().wake = request; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Game time: slowed or stopped by the time scale. A wait shorter than a frame lasts until a later
// frame.
inline detail::WakeAwaiter Wait(double seconds) {
    return {{WakeRequest::Kind::GameTime, seconds}};
}
// Unscaled real time.
inline detail::WakeAwaiter WaitRealtime(double seconds) {
    return {{WakeRequest::Kind::RealTime, seconds}};
}
inline detail::WakeAwaiter NextFrame() {
    return {{WakeRequest::Kind::NextFrame, 0.0}};
}

}  // namespace gf
