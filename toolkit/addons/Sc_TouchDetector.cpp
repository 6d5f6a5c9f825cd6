#include "toolkit/addons/Sc_TouchDetector.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"

namespace toolkit {

namespace {

// The engine's screen points grow downwards; gestures are told with y growing upwards.
engine::Vec2 upward(engine::Vec2 screen) {
    const auto* renderer = engine::Renderer::find();
    const float height = renderer ? static_cast<float>(renderer->screenHeight()) : 0.0f;
    return {screen.x, height - screen.y};
}

}  // namespace

void Sc_TouchDetector::update() {
    const auto* input = engine::Engine::current().findService<engine::Input>();
    if (!input) return;
    for (const auto& touch : input->touches()) {
        if (touch.phase == engine::TouchPhase::Began) {
            fingerUpPosition = fingerDownPosition = upward(touch.position);
        } else if (touch.phase == engine::TouchPhase::Ended) {
            fingerDownPosition = upward(touch.position);
            DetectSwipe();
        }
    }
    if (input->getMouseButtonDown(0)) {
        OnTouchDown.invoke();
        fingerUpPosition = fingerDownPosition = upward(input->mousePosition());
    }
    if (input->getMouseButtonUp(0)) {
        fingerDownPosition = upward(input->mousePosition());
        DetectSwipe();
    }
}

void Sc_TouchDetector::DetectSwipe() {
    if (!SwipeDistanceCheck()) return;
    if (IsVerticalSwipe()) {
        if (fingerDownPosition.y - fingerUpPosition.y > 0)
            OnSwipeUp.invoke();
        else
            OnSwipeDown.invoke();
    } else {
        if (fingerDownPosition.x - fingerUpPosition.x > 0)
            OnSwipeRight.invoke();
        else
            OnSwipeLeft.invoke();
    }
    fingerUpPosition = fingerDownPosition;
}

bool Sc_TouchDetector::SwipeDistanceCheck() const {
    return VerticalMovementDistance() > swipeThreshold || HorizontalMovementDistance() > swipeThreshold;
}

float Sc_TouchDetector::VerticalMovementDistance() const { return std::fabs(fingerDownPosition.y - fingerUpPosition.y); }

float Sc_TouchDetector::HorizontalMovementDistance() const {
    return std::fabs(fingerDownPosition.x - fingerUpPosition.x);
}

void Sc_TouchDetector::DebugDirection(const std::string& direction) const { engine::Log::info("Swipe " + direction); }

}  // namespace toolkit
