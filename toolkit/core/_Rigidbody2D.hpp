#pragma once
// 2D rigid body helpers.
#include "engine/core/math.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace toolkit {

class _Rigidbody2D {
public:
    enum class ForceMode2D { Force, Impulse };

    // Zeroes the body's velocity, then applies Force as a continuous force or an impulse.
    static void _AddResetedForce(engine::Rigidbody2D& rb2D, engine::Vec2 Force, ForceMode2D Mode = ForceMode2D::Force);
};

}  // namespace toolkit
