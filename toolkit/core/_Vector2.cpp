/*
 * Scales atan2 of the offset to degrees: (1, 1) to (1, 3) gives 90, equal points give 0.
 */
#include "toolkit/core/_Vector2.hpp"

#include <cmath>

namespace toolkit::Extensions {

float _Vector2::_RealAngle(engine::Vec2 /*self*/, engine::Vec2 from, engine::Vec2 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;
}

}  // namespace toolkit::Extensions
