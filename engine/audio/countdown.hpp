#pragma once
// Countdown: counts from a start value towards an end value (down or up) in scaled or
// unscaled time, writes its value into a label and raises onCountdownEnd when it arrives.
// Endless counting goes on past the end value without raising the event.
#include <functional>
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"

namespace engine {

class Countdown : public Behaviour {
public:
    enum class Direction { CountDown, CountUp };
    enum class Format { Seconds, MinutesSeconds };

    float countdownFrom = 60;
    float countdownTo = 0;
    Direction direction = Direction::CountDown;
    bool endless = false;
    bool autoStart = true;
    bool scaledTime = true;
    Format format = Format::MinutesSeconds;
    Event<> onCountdownEnd;
    // Where the value is written (the scene binds a text label).
    std::function<void(const std::string&)> labelWriter;

    void startCountdown();
    void stopCountdown();
    void resetCountdown();  // back to countdownFrom, label refreshed; running state unchanged
    void reverseDirection();
    bool isRunning() const { return running_; }
    float current() const { return current_; }
    std::string text() const;

    void awake() override;
    void start() override;
    void update() override;

private:
    void writeLabel();
    float current_ = 0;
    bool running_ = false;
    bool ended_ = false;
    std::string lastText_;
};

}  // namespace engine
