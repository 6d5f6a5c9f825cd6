#pragma once
// A menu decoration: from its start it moves one interface element around a rectangle for
// ever, up by moveDistanceY, left by moveDistanceX, down and right again, at constant speed on
// each side, one lap in TotalMoveDuration seconds. The sides share the lap equally, or by their
// length with ProportionalTimer.
// Scene builder: set uiTransform (required) and the distances before the start.
#include <utility>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
class RectTransform;
}

namespace toolkit {

class _MenuMoveInQuad : public engine::Behaviour {
public:
    // Scene values.
    engine::Handle<engine::RectTransform> uiTransform;
    float moveDistanceX = 1000;
    float moveDistanceY = 1000;
    bool ProportionalTimer = false;
    float TotalMoveDuration = 1;

    // (time of an x side, time of a y side).
    std::pair<float, float> CalculateProportionalTimer() const;

    engine::Vec2 InitialPosition() const { return initialPosition; }
    const engine::Sequence& sequence() const { return lap_; }

    void start() override;

private:
    engine::Vec2 initialPosition{0, 0};
    engine::Sequence lap_;
};

}  // namespace toolkit
