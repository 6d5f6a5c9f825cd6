/*
 * Registers colliders with Physics2D as they are enabled and disabled, and marks the shape dirty
 * when a setting built into it changes.
 */
#include "engine/physics/collider2d.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace engine {

void Collider2D::setTrigger(bool on) {
    trigger_ = on;
    markShapeDirty();
}

void Collider2D::setOffset(Vec2 o) {
    offset_ = o;
    markShapeDirty();
}

// Shapes without a posed test of their own ignore the pose.
bool Collider2D::overlapPointPosed(Vec2 world, const ColliderPose&) const { return overlapPoint(world); }

Handle<Rigidbody2D> Collider2D::attachedRigidbody() const { return gameObject().getComponentInParent<Rigidbody2D>(); }

void Collider2D::onEnable() {
    if (auto* p = Physics2D::find()) p->add(*this);
}

void Collider2D::onDisable() {
    if (auto* p = Physics2D::find()) p->remove(*this);
}

}  // namespace engine
