#pragma once
// The skin of an on/off switch drawn as a handle on a background: whenever the toggle on its
// object changes, the handle slides to its designed anchored position (on) or the mirror of it
// (off) and both images take their on or off colours. The on look is the one designed; at the
// start the skin shows the toggle's state as it then is.
// Scene builder: put it on the toggle's object, set uiHandleRectTransform (the handle, an image
// whose parent carries the background image) and the off colours before the object wakes.
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
class Image;
class RectTransform;
class Toggle;
}  // namespace engine

namespace toolkit {

class DoAct_Toogle : public engine::Behaviour {
public:
    // Scene values.
    engine::Handle<engine::RectTransform> uiHandleRectTransform;
    engine::Color backgroundDesactiveColor;
    engine::Color handleDesactiveColor;
    engine::Event<bool> OnChangeToggle;

    // Animated: the handle over 0.4 s (in-out back), the background colour over 0.6 s, the
    // handle colour over 0.4 s; then the toggle takes the state and OnChangeToggle is raised.
    void _Active(bool on);
    // The same change at once.
    void _ActiveInstant(bool on);

    engine::Vec2 handlePosition() const { return handlePosition_; }

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void showInstant(bool on);

    engine::Handle<engine::Image> backgroundImage;
    engine::Handle<engine::Image> handleImage;
    engine::Color backgroundDefaultColor;
    engine::Color handleDefaultColor;
    engine::Handle<engine::Toggle> toggle;
    engine::Vec2 handlePosition_;
    int listener_ = 0;
    engine::TweenHandle moveTween_, backgroundTween_, handleTween_;
};

}  // namespace toolkit
