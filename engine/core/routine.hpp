#pragma once
// Routines: C++20 coroutines hosted by a Behaviour and resumed by the engine once per frame,
// after update. Inside a routine:
//   co_await WaitSeconds{1.5f};      // scaled time; a wait of 0 or less still lasts one frame
//   co_await WaitRealSeconds{1.0f};  // unscaled time, goes on while the time scale is 0
//   co_await NextFrame{};
//   co_await WaitUntil{[]{ return ready; }};
// A routine ends when it returns, when stopped by handle, or when its host is destroyed or its
// host's object is deactivated (not when the host is only disabled).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

enum class WaitKind { None, NextFrame, Scaled, Real, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    float remaining = 0;
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    // Runs the coroutine up to its next wait. Returns an exception it raised, if any.
    std::exception_ptr resume() {
        if (done()) return nullptr;
        h_.promise().wait = {};
        h_.resume();
        auto e = h_.promise().error;
        h_.promise().error = nullptr;
        return e;
    }
    RoutineWait& wait() { return h_.promise().wait; }

private:
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    std::coroutine_handle<promise_type> h_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait w;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().wait = std::move(w); }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::Scaled, seconds, {}}}; }
};
struct WaitRealSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::Real, seconds, {}}}; }
};
struct NextFrame {
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::NextFrame, 0, {}}}; }
};
struct WaitUntil {
    std::function<bool()> condition;
    detail::WaitAwaiter operator co_await() const { return {{WaitKind::Until, 0, condition}}; }
};

// Identifies a running routine; stays safe to use after the routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    bool isSet() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    std::uint64_t id_ = 0;
};

}  // namespace engine
