/*
 * Declares a circle collider whose live and posed point tests share containsWorld and differ only
 * in where scale and transform come from.
 */
#pragma once
#include "engine/core/transform.hpp"
#include "engine/physics/collider2d.hpp"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    // The Box2D shape has the radius built in.
    void setRadius(float r) { radius_ = r; markShapeDirty(); }
    bool overlapPoint(Vec2 world) const override;
    bool overlapPointPosed(Vec2 world, const ColliderPose& pose) const override;
    std::unique_ptr<b2Shape> makeShape(Vec2 scale) const override;

private:
    bool containsWorld(Vec2 world, Vec3 lossyScale, const Affine2& toWorld) const;

    float radius_ = 0.5f;
};

}  // namespace engine
