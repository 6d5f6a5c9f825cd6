#pragma once
// The size zoom: a reversible tween of an interface image's rect size delta towards EndValue,
// configured once when the component wakes, with the curtain's two completion events.
// Scene builder: set CV_Zoom (the image to resize) and the other fields before the object
// wakes; wire _OnCompleteForward / _OnCompleteBackward, and _RunFade(bool) to actions.
#include <optional>

#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/animation_curve.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
class Image;
}

namespace toolkit {

class _DoMy_Zoom : public engine::Behaviour {
public:
    // Scene values.
    engine::Handle<engine::Image> CV_Zoom;
    bool InitOnStart = true;
    float Duration = 0;
    engine::Vec2 EndValue{0, 0};
    std::optional<engine::AnimationCurve> EaseCurve;  // none: the library's default ease

    engine::Event<> _OnCompleteForward;
    engine::Event<> _OnCompleteBackward;

    // The size tween, configured and paused when the component wakes.
    engine::TweenHandle tween;

    // Forward grows towards EndValue, backward shrinks back to the start.
    void _RunFade(bool Forward = true);

    void awake() override;
    void start() override;
};

}  // namespace toolkit
