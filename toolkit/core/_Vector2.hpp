#pragma once
// 2D vector helpers.
#include "engine/core/math.hpp"

namespace toolkit::Extensions {

class _Vector2 {
public:
    // Degrees (-180 to 180) of the direction from `from` to `to`, counter-clockwise from x;
    // the receiver is not used.
    static float _RealAngle(engine::Vec2 self, engine::Vec2 from, engine::Vec2 to);
};

}  // namespace toolkit::Extensions
