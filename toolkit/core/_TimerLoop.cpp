/*
 * Repeats a wait and a callback in an endless coroutine. The coroutine takes the period by value
 * and shares ownership of the callback, so it needs nothing from the _TimerLoop that started it.
 */
#include "toolkit/core/_TimerLoop.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace toolkit {
namespace {

engine::Routine loop(float period, std::shared_ptr<_TimerLoop::Callback> onFinish) {
    for (;;) {
        co_await engine::WaitSeconds{period};
        // Tested on every pass, since setOnFinish can replace or empty the shared callback while
        // the routine runs.
        if (*onFinish) (*onFinish)();
    }
}

}  // namespace

_TimerLoop::_TimerLoop(engine::Behaviour& host, float time, Callback onFinish)
    : host_(host.weak_from_this()), onFinish_(std::make_shared<Callback>(std::move(onFinish))), time_(time) {}

_TimerLoop& _TimerLoop::_Start() {
    // The constructor took this pointer from a Behaviour, so the downcast holds; lock() gives null
    // once the host is gone.
    auto host = std::static_pointer_cast<engine::Behaviour>(host_.lock());
    if (!host) {
        engine::Log::error("_TimerLoop: its host is gone or was never attached");
        return *this;
    }
    routine_ = host->startRoutine(loop(time_, onFinish_));
    return *this;
}

_TimerLoop& _TimerLoop::_ResetTimeValue(float value) {
    time_ = value;
    return *this;
}

_TimerLoop& _TimerLoop::_Stop() {
    if (routine_.isSet()) engine::Engine::current().stopRoutine(routine_);
    return *this;
}

}  // namespace toolkit
