/*
 * Holds a body's settings and early requests; Physics2D, a friend, makes the body when it first
 * builds a collider for it and applies them then.
 */
#pragma once
// Rigidbody2D: puts its object's colliders (and those below it) on one simulated body.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

class b2Body;

namespace engine {

enum class BodyType { Static, Kinematic, Dynamic };

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType t);
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float g);
    void addForce(Vec2 f);
    void addImpulse(Vec2 i);
    // Read when the body is made, and at each fixed step, where it keeps the body's angle out of
    // the transform.
    bool freezeRotation = false;

    void onDestroy() override;

    // Physics2D bookkeeping.
    b2Body* body = nullptr;

private:
    BodyType type_ = BodyType::Dynamic;
    float gravityScale_ = 1;
    Vec2 pendingVelocity_{};
    Vec2 pendingForce_{};
    Vec2 pendingImpulse_{};
    bool hasPendingVelocity_ = false;
    friend class Physics2D;
};

}  // namespace engine
