#include "engine/audio/countdown.hpp"

#include <cmath>
#include <algorithm>
#include <cstdio>

#include "engine/core/engine.hpp"
#include "engine/core/guard.hpp"

namespace engine {

void Countdown::awake() {}

void Countdown::start() {
    current_ = countdownFrom;
    writeLabel();
    if (autoStart) startCountdown();
}

// Goes on from current_ rather than from countdownFrom. Started again at the end value without a
// reset, a countdown that is not endless arrives at the next update and raises the event once
// more.
void Countdown::startCountdown() {
    running_ = true;
    ended_ = false;
}

void Countdown::stopCountdown() { running_ = false; }

void Countdown::resetCountdown() {
    current_ = countdownFrom;
    ended_ = false;
    writeLabel();
}

void Countdown::reverseDirection() {
    direction = direction == Direction::CountDown ? Direction::CountUp : Direction::CountDown;
}

void Countdown::update() {
    if (!running_) return;
    const Time& t = Engine::current().time();
    float dt = scaledTime ? t.deltaTime : t.unscaledDeltaTime;
    current_ += direction == Direction::CountDown ? -dt : dt;
    bool arrived = direction == Direction::CountDown ? current_ <= countdownTo : current_ >= countdownTo;
    if (arrived && !endless && !ended_) {
        current_ = countdownTo;
        running_ = false;
        ended_ = true;
        writeLabel();
        onCountdownEnd.invoke();
        return;
    }
    writeLabel();
    // The label changes next when the value crosses a whole second: ask for a frame then.
    const float whole = direction == Direction::CountDown ? std::ceil(current_ - 1e-4f) - 1 : std::floor(current_ + 1e-4f) + 1;
    float toGo = std::abs(current_ - whole);
    if (!endless) toGo = std::min(toGo, std::abs(current_ - countdownTo));
    Engine::current().requestFrameIn(toGo, scaledTime);
}

// With 59.2 seconds on the clock, counting down gives "01:00" and counting up "00:59". The 1e-4
// absorbs float error, so 5.00001 still shows as 5 on the way down. Values below zero, reachable
// when endless, show as 0.
std::string Countdown::text() const {
    // Counting down shows the seconds still to go, rounded up; counting up the ones passed.
    float v = direction == Direction::CountDown ? std::ceil(current_ - 1e-4f) : std::floor(current_ + 1e-4f);
    long secs = static_cast<long>(std::max(0.0f, v));
    char buf[32];
    if (format == Format::Seconds)
        std::snprintf(buf, sizeof buf, "%ld", secs);
    else
        std::snprintf(buf, sizeof buf, "%02ld:%02ld", secs / 60, secs % 60);
    return buf;
}

void Countdown::writeLabel() {
    std::string s = text();
    // lastText_ is left alone while no writer is bound, so the first writer gets the text at the
    // next write.
    if (s == lastText_ || !labelWriter) return;
    lastText_ = s;
    guarded("countdown label", [&] { labelWriter(s); });
}

}  // namespace engine
