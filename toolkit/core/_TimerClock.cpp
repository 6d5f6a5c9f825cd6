/*
 * Runs a clock with one-second steps as an engine routine and shows its time through a text
 * setter. _Start picks the counting direction and starts the routine on the host; step then
 * changes the time at each tick. Clock and routine share one State, so the routine's data outlives
 * the _TimerClock object. The host is held weakly and must already be owned by a shared_ptr when
 * the clock is built.
 */
#include "toolkit/core/_TimerClock.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace toolkit {
namespace {

// Pads to at least two digits with the sign outside: 7 gives "07", -5 gives "-05", 125 stays
// "125".
std::string twoDigits(long long v) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

// Truncation toward zero that stays defined for any float: a time that is not a number shows
// as 0, and one beyond the integer range stops at its edge.
long long whole(float v) {
    if (std::isnan(v)) return 0;
    constexpr float kEdge = 9.0e18f;  // as a float still below LLONG_MAX
    if (v >= kEdge) return static_cast<long long>(kEdge);
    if (v <= -kEdge) return -static_cast<long long>(kEdge);
    return static_cast<long long>(v);
}

// The label is set before onTick, so the callback runs with the new time already shown.
void step(_TimerClock::State& s, float delta) {
    s.time += delta;
    // A clock without a label fails here, at its first step, as the engine reports.
    s.text(_TimerClock::Format(s.time, s.type));
    if (s.onTick) s.onTick();
}

engine::Routine countDown(std::shared_ptr<_TimerClock::State> s) {
    // The wait comes first, so the starting value is not written to the label: from 3 the time
    // steps through 2, 1 and 0, then onFinish runs. A start at zero or below finishes at once
    // without a tick.
    while (s->time > 0) {
        co_await engine::WaitSeconds{1};
        step(*s, -1);
    }
    if (s->onFinish) s->onFinish();
}

engine::Routine countUp(std::shared_ptr<_TimerClock::State> s) {
    // Counting up has no end of its own, so onFinish is not called in this direction.
    for (;;) {
        co_await engine::WaitSeconds{1};
        step(*s, 1);
    }
}

}  // namespace

_TimerClock::_TimerClock(Callback onTick, engine::Behaviour& host, TextSetter text, _eTimeType timeType,
                         _eTimeDirection timeDirection, Callback onFinish, float timeInSeconds)
    : host_(host.weak_from_this()),
      state_(std::make_shared<State>(
          State{std::move(onTick), std::move(onFinish), std::move(text), timeType, timeDirection, timeInSeconds})) {}

_TimerClock& _TimerClock::_Start() {
    auto host = std::static_pointer_cast<engine::Behaviour>(host_.lock());
    if (!host) {
        engine::Log::error("_TimerClock: its host is gone or was never attached");
        return *this;
    }
    routine_ = host->startRoutine(state_->direction != _eTimeDirection::CountUp ? countDown(state_) : countUp(state_));
    return *this;
}

_TimerClock& _TimerClock::_Stop() {
    // The time is left as it is, so a later _Start goes on from there.
    if (routine_.isSet()) engine::Engine::current().stopRoutine(routine_);
    return *this;
}

_TimerClock& _TimerClock::_ResetTimeValue(float value) {
    // The old routine must stop first, or both would step the same State.
    _Stop();
    state_->time = value;
    return _Start();
}

// 3725 seconds with hours gives 1, then 62 % 60 = 2, then 5: "01:02:05". Without hours the minutes
// do not wrap, giving "62:05".
std::string _TimerClock::Format(float time, _eTimeType type) {
    std::string out;
    if (type == _eTimeType::SecondsAndMinutesAndhours) out += twoDigits(whole(time / 3600.0f)) + ":";
    if (type == _eTimeType::SecondsAndMinutes)
        out += twoDigits(whole(time / 60.0f)) + ":";
    else if (type == _eTimeType::SecondsAndMinutesAndhours)
        out += twoDigits(whole(time / 60.0f) % 60) + ":";
    out += twoDigits(whole(std::fmod(time, 60.0f)));
    return out;
}

}  // namespace toolkit
