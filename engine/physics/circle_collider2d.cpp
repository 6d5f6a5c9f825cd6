/*
 * Tests points in world space, live or from a given pose, and builds the Box2D circle; both scale
 * the radius by the larger axis, so the circle stays round.
 */
#include "engine/physics/circle_collider2d.hpp"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/physics/pose_cache.hpp"

namespace engine {

bool CircleCollider2D::containsWorld(Vec2 world, Vec3 s, const Affine2& toWorld) const {
    // Radius 0.5 with scale (2, -3) gives 1.5.
    float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
    Vec2 centre = toWorld.apply(offset());
    return (world - centre).length() <= r;
}

bool CircleCollider2D::overlapPoint(Vec2 world) const {
    return containsWorld(world, transform().lossyScale(), transform().localToWorld());
}

bool CircleCollider2D::overlapPointPosed(Vec2 world, const ColliderPose& pose) const {
    return containsWorld(world, pose.lossyScale, pose.toWorld);
}

std::unique_ptr<b2Shape> CircleCollider2D::makeShape(Vec2 scale) const {
    auto shape = std::make_unique<b2CircleShape>();
    // A zero radius or scale still yields a small valid shape.
    shape->m_radius = std::max(0.001f, radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    shape->m_p = b2Vec2(offset().x * scale.x, offset().y * scale.y);
    return shape;
}

}  // namespace engine
