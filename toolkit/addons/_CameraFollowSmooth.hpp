#pragma once
// The scene's smooth follower: at every fixed step it eases its object toward a target (plus an
// offset), inside an optional box given by two corner objects. Off until _StartFollow, or from
// the start with StartOnInit.
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"
#include "toolkit/core/_ResetedInstance.hpp"

namespace toolkit {

class _CameraFollowSmooth : public _ResetedInstance<_CameraFollowSmooth> {
public:
    // Options Settings
    bool FollowY = true;
    bool StartOnInit = false;
    float SmoothSpeed = 1.5f;  // easing rate per second
    engine::Handle<engine::Transform> Limite_InfEsq;
    engine::Handle<engine::Transform> Limite_SupDir;
    // Target Settings
    engine::Handle<engine::Transform> ObjectToFollow;
    engine::Vec3 Offset{};

    // State.
    engine::Handle<engine::Transform> Target;
    engine::Handle<engine::Transform> MyTransform;
    bool _Following = false;
    engine::Vec3 desiredPosition{};
    engine::Vec3 smoothedPosition{};

    void _StartFollow(const engine::Handle<engine::Transform>& target);
    // Stays where it is.
    void _StopFollow() { _Following = false; }

    void start() override;
    void fixedUpdate() override;

private:
    // Clamps x and y into the box when both corners are set; z is never clamped.
    engine::Vec3 CheckLimits(engine::Vec3 posToCheck) const;

    bool warned_ = false;  // the missing target was logged
};

}  // namespace toolkit
