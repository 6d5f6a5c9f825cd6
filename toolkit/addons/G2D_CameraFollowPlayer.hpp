#pragma once
// Moves its object onto a followed object after every frame, axis by axis, optionally easing,
// and announces each move (parallax layers listen). The offset is added on an axis that is not
// followed too, so a non-zero offset there drifts the follower every frame.
#include "engine/core/behaviour.hpp"
#include "engine/core/event.hpp"
#include "engine/core/transform.hpp"

namespace toolkit {

class G2D_CameraFollowPlayer : public engine::Behaviour {
public:
    engine::Handle<engine::Transform> player;
    bool FollowX = true;
    bool FollowY = true;
    float offsetX = 0;
    float offsetY = 0;
    bool ActiveSmooth = false;
    float smoothSpeed = 0.125f;  // share of the gap covered per frame when easing
    engine::Event<> ActualizeWithme;

    // A disabled follower neither moves nor announces.
    void _Active(bool Active) { setEnabled(Active); }

    void lateUpdate() override;

private:
    bool warned_ = false;  // the missing player was logged
};

}  // namespace toolkit
