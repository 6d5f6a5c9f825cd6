#pragma once
// A one-second clock run as a routine on a host behaviour, in scaled time: counts Time up
// without end or down to 0, writes it after every step through a text setter, calls OnTick
// after every step and OnFinish when a count-down reaches 0.
//
// The clock's state is shared with its routine, so the routine never outlives what it
// touches; the host keeps no reference to the clock. Construct it once the host is attached
// (from awake or start on).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/routine.hpp"
#include "toolkit/core/_eTimeDirection.hpp"
#include "toolkit/core/_eTimeType.hpp"

namespace toolkit {

class _TimerClock {
public:
    using Callback = std::function<void()>;
    // Receives the clock text; a label's text setter.
    using TextSetter = std::function<void(const std::string&)>;

    _TimerClock(Callback onTick, engine::Behaviour& host, TextSetter text, _eTimeType timeType,
                _eTimeDirection timeDirection = _eTimeDirection::CountDown, Callback onFinish = {},
                float timeInSeconds = 0);

    _TimerClock& _Start();
    // Stops the routine last started; nothing when none was started.
    _TimerClock& _Stop();
    _TimerClock& _ResetTimeValue(float value = 0);

    float Time() const { return state_->time; }
    _eTimeType TimeType() const { return state_->type; }
    _eTimeDirection TimeDirection() const { return state_->direction; }
    const engine::RoutineHandle& CorrotinaHere() const { return routine_; }
    void setOnTick(Callback f) { state_->onTick = std::move(f); }
    void setOnFinish(Callback f) { state_->onFinish = std::move(f); }
    void setText(TextSetter f) { state_->text = std::move(f); }

    // The clock text of `time` in `type` (two-digit fields, "00" format).
    static std::string Format(float time, _eTimeType type);

    struct State {
        Callback onTick;
        Callback onFinish;
        TextSetter text;
        _eTimeType type;
        _eTimeDirection direction;
        float time;
    };

private:
    std::weak_ptr<engine::Component> host_;
    std::shared_ptr<State> state_;
    engine::RoutineHandle routine_;
};

}  // namespace toolkit
