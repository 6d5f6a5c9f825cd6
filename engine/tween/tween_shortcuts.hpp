#pragma once
// Tweens of the usual component targets, each guarded by the target itself: once the component
// or its object is destroyed the tween ends quietly, so no caller writes its own getter, setter
// and guard. Start values are read when the tween first moves. They run on engine::tweens()
// unless a manager is given (tests).
#include "engine/core/math.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

class CanvasGroup;
class Component;
class Graphic;
class RectTransform;
class Transform;
class TweenManager;

// Whether a component tweens may still touch: not destroyed and still on its object.
bool tweenTargetAlive(const Component& c);

TweenHandle tweenAnchorPos(RectTransform& rt, Vec2 end, float duration, TweenManager* manager = nullptr);
TweenHandle tweenAnchorPosX(RectTransform& rt, float end, float duration, TweenManager* manager = nullptr);
TweenHandle tweenAnchorPosY(RectTransform& rt, float end, float duration, TweenManager* manager = nullptr);

// World position.
TweenHandle tweenPosition(Transform& t, Vec3 end, float duration, TweenManager* manager = nullptr);
TweenHandle tweenPositionX(Transform& t, float end, float duration, TweenManager* manager = nullptr);
TweenHandle tweenPositionY(Transform& t, float end, float duration, TweenManager* manager = nullptr);

TweenHandle tweenColor(Graphic& g, Color end, float duration, TweenManager* manager = nullptr);
// The graphic's alpha alone: red, green and blue stay as they are at each step.
TweenHandle tweenAlpha(Graphic& g, float end, float duration, TweenManager* manager = nullptr);
TweenHandle tweenAlpha(CanvasGroup& group, float end, float duration, TweenManager* manager = nullptr);

}  // namespace engine
