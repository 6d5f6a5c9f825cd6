#pragma once
// Collider2D: a box or circle shape on an object, solid or trigger. Without a Rigidbody2D on
// its object or a parent it is static and follows its transform.
#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"

class b2Fixture;
class b2Shape;

namespace engine {

class Rigidbody2D;
struct ColliderPose;

class Collider2D : public Behaviour {
public:
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o);
    Handle<Rigidbody2D> attachedRigidbody() const;
    // Whether a world point lies inside the shape (uses the transform, not the physics world).
    virtual bool overlapPoint(Vec2 world) const = 0;
    // The same test with the transform's maps already known (Physics2D keeps them per pose).
    virtual bool overlapPointPosed(Vec2 world, const ColliderPose& pose) const;

    void onEnable() override;
    void onDisable() override;

    // Physics world bookkeeping (Physics2D only).
    b2Fixture* fixture = nullptr;
    std::uint64_t shapeKey = 0;  // changes when the shape must be rebuilt
    virtual std::unique_ptr<b2Shape> makeShape(Vec2 scale) const = 0;
    void markShapeDirty() { ++shapeKey; }

private:
    bool trigger_ = false;
    Vec2 offset_{};
};

}  // namespace engine
