#pragma once
// What a collision callback learns about the other side.
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct Collision2D {
    Handle<Collider2D> collider;       // the other collider
    Handle<Collider2D> otherCollider;  // this side's collider
    Handle<Rigidbody2D> rigidbody;     // the other's body, if it has one
    std::vector<Vec2> contacts;
    Vec2 relativeVelocity;
};

struct RaycastHit2D {
    Handle<Collider2D> collider;
    Vec2 point;
    float distance = 0;
};

}  // namespace engine
