#include "toolkit/addons/_CameraFollowSmooth.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace toolkit {

namespace {

// Below the lower bound takes the lower bound, else above the upper one takes the upper one.
float clampAxis(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

}  // namespace

void _CameraFollowSmooth::start() {
    MyTransform = transform().self<engine::Transform>();
    if (StartOnInit) _StartFollow(ObjectToFollow);
}

void _CameraFollowSmooth::_StartFollow(const engine::Handle<engine::Transform>& target) {
    Target = target;
    _Following = true;
}

engine::Vec3 _CameraFollowSmooth::CheckLimits(engine::Vec3 posToCheck) const {
    if (!Limite_InfEsq || !Limite_SupDir) return posToCheck;
    const engine::Vec3 lo = Limite_InfEsq->position();
    const engine::Vec3 hi = Limite_SupDir->position();
    posToCheck.x = clampAxis(posToCheck.x, lo.x, hi.x);
    posToCheck.y = clampAxis(posToCheck.y, lo.y, hi.y);
    return posToCheck;
}

void _CameraFollowSmooth::fixedUpdate() {
    if (!_Following) return;
    if (!Target || !MyTransform) {
        if (!warned_) engine::Log::warning("_CameraFollowSmooth: following without a target; standing still", objectName());
        warned_ = true;
        return;
    }
    warned_ = false;
    const engine::Vec3 own = MyTransform->position();
    const engine::Vec3 target = Target->position();
    desiredPosition = CheckLimits(engine::Vec3{target.x, FollowY ? target.y : own.y, target.z} + Offset);
    const float t = std::clamp(SmoothSpeed * engine::time().fixedDeltaTime, 0.0f, 1.0f);
    smoothedPosition = own + (desiredPosition - own) * t;
    MyTransform->setPosition(smoothedPosition);
}

}  // namespace toolkit
