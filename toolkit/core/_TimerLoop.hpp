#pragma once
// A repeating period callback run as a routine on a host behaviour, in scaled time; the first
// call comes one period after _Start, at most one call per frame.
#include <functional>
#include <memory>

#include "engine/core/behaviour.hpp"
#include "engine/core/routine.hpp"

namespace toolkit {

class _TimerLoop {
public:
    using Callback = std::function<void()>;

    _TimerLoop(engine::Behaviour& host, float time, Callback onFinish);

    // Runs with the period Time has now.
    _TimerLoop& _Start();
    // Sets the period of the next _Start only.
    _TimerLoop& _ResetTimeValue(float value = 0);
    _TimerLoop& _Stop();

    float Time() const { return time_; }
    const engine::RoutineHandle& CorrotineHere() const { return routine_; }
    void setOnFinish(Callback f) { *onFinish_ = std::move(f); }

private:
    std::weak_ptr<engine::Component> host_;
    std::shared_ptr<Callback> onFinish_;  // shared with the running routines
    float time_;
    engine::RoutineHandle routine_;
};

}  // namespace toolkit
