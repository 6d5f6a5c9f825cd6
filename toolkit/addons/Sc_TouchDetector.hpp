#pragma once
// Turns touch and mouse gestures into swipe events. Points are screen pixels with y up from
// the bottom edge, so a finger moving up the screen swipes up. Every touch shares one pair of
// points; a press or touch start overwrites both.
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"

namespace toolkit {

class Sc_TouchDetector : public engine::Behaviour {
public:
    // State: where the gesture ends and where it started.
    engine::Vec2 fingerDownPosition;
    engine::Vec2 fingerUpPosition;
    float swipeThreshold = 20;  // pixels a gesture must exceed on one axis
    engine::Event<> OnSwipeLeft, OnSwipeRight, OnSwipeUp, OnSwipeDown;
    engine::Event<> OnTouchDown;  // mouse button 0 went down

    void update() override;

private:
    void DetectSwipe();
    bool SwipeDistanceCheck() const;
    bool IsVerticalSwipe() const { return VerticalMovementDistance() > HorizontalMovementDistance(); }
    float VerticalMovementDistance() const;
    float HorizontalMovementDistance() const;
    void DebugDirection(const std::string& direction) const;
};

}  // namespace toolkit
