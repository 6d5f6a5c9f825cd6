/*
 * Passes settings, velocity and pushes on to the Box2D body when there is one, and otherwise keeps
 * them for Physics2D to use when a sync makes the body. Construction and destruction both reach
 * Physics2D, so colliders look up their rigidbody again.
 */
#include "engine/physics/rigidbody2d.hpp"

#include <box2d/box2d.h>

#include "engine/physics/physics2d.hpp"

namespace engine {

namespace {
b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: return b2_dynamicBody;
    }
    return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::Rigidbody2D() {
    // Colliders below it look for their rigidbody again.
    if (auto* p = Physics2D::find()) p->rigidbodyAdded();
}

void Rigidbody2D::setBodyType(BodyType t) {
    type_ = t;
    if (body) body->SetType(toB2(t));
}

Vec2 Rigidbody2D::velocity() const {
    if (body) {
        b2Vec2 v = body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return pendingVelocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
    pendingVelocity_ = v;
    hasPendingVelocity_ = true;
    if (body) body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

void Rigidbody2D::setGravityScale(float g) {
    gravityScale_ = g;
    if (body) body->SetGravityScale(g);
}

// Pushes made before the body exists add up: (1, 0) twice is later applied as one (2, 0).
void Rigidbody2D::addForce(Vec2 f) {
    if (body)
        body->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
    else
        pendingForce_ += f;
}

void Rigidbody2D::addImpulse(Vec2 i) {
    if (body)
        body->ApplyLinearImpulseToCenter(b2Vec2(i.x, i.y), true);
    else
        pendingImpulse_ += i;  // given once the body has its shapes (and so its mass)
}

// Box2D frees a body's fixtures with it, so removeBody first clears the colliders' pointers to
// them.
void Rigidbody2D::onDestroy() {
    if (auto* p = Physics2D::find()) p->removeBody(*this);
}

}  // namespace engine
