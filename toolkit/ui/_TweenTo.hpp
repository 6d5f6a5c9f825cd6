#pragma once
// Tweens of the interface kit's usual targets, each ending quietly once its component is gone:
// a transform's world position (all axes or x alone), a rect's anchored position and a
// graphic's colour. They start at the next tween update with the library's default ease.
#include "engine/core/math.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
class Transform;
class RectTransform;
class Graphic;
}  // namespace engine

namespace toolkit {

class _TweenTo {
public:
    static engine::TweenHandle Move(engine::Transform& target, engine::Vec3 end, float duration);
    static engine::TweenHandle MoveX(engine::Transform& target, float endX, float duration);
    static engine::TweenHandle AnchorPos(engine::RectTransform& target, engine::Vec2 end, float duration);
    static engine::TweenHandle Colour(engine::Graphic& target, engine::Color end, float duration);
};

}  // namespace toolkit
