/*
 * Clears a body's velocity before pushing it, so speed gained earlier does not add to the new
 * push.
 */
#include "toolkit/core/_Rigidbody2D.hpp"

namespace toolkit {

void _Rigidbody2D::_AddResetedForce(engine::Rigidbody2D& rb2D, engine::Vec2 Force, ForceMode2D Mode) {
    rb2D.setVelocity(engine::Vec2::zero());
    if (Mode == ForceMode2D::Impulse)
        rb2D.addImpulse(Force);
    else
        rb2D.addForce(Force);
}

}  // namespace toolkit
