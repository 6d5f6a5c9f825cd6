/*
 * Tests points against the box in its own local space and builds the Box2D polygon for it. With
 * autoSize_ and a RectTransform, both take size and centre from the rect, with the offset added to
 * that centre.
 */
#include "engine/physics/box_collider2d.hpp"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/rect_transform.hpp"
#include "engine/physics/pose_cache.hpp"

namespace engine {

Vec2 BoxCollider2D::size() const {
    if (autoSize_)
        if (auto* rt = rectTransform()) return rt->size();
    return size_;
}

void BoxCollider2D::setSize(Vec2 s) {
    size_ = s;
    markShapeDirty();
}

bool BoxCollider2D::containsLocal(Vec2 local, const Rect* rect) const {
    Vec2 centre = offset();
    Vec2 s = size_;
    if (autoSize_ && rect) {
        centre = centre + rect->center();
        s = rect->size();
    }
    // Edges count as inside: a box of width 2 at centre 0 holds x = 1.
    return std::fabs(local.x - centre.x) <= s.x / 2 && std::fabs(local.y - centre.y) <= s.y / 2;
}

bool BoxCollider2D::overlapPoint(Vec2 world) const {
    const RectTransform* rt = autoSize_ ? rectTransform() : nullptr;
    Rect r;
    if (rt) r = rt->rect();
    return containsLocal(transform().inverseTransformPoint(world), rt ? &r : nullptr);
}

bool BoxCollider2D::overlapPointPosed(Vec2 world, const ColliderPose& pose) const {
    return containsLocal(pose.toLocal.apply(world), pose.hasRect ? &pose.rect : nullptr);
}

std::unique_ptr<b2Shape> BoxCollider2D::makeShape(Vec2 scale) const {
    auto shape = std::make_unique<b2PolygonShape>();
    Vec2 s = size();
    Vec2 c = offset();
    if (autoSize_)
        if (auto* rt = rectTransform()) c = c + rt->rect().center();
    // fabs lets a mirrored scale give positive extents, and the floor keeps a zero size or scale
    // from making a degenerate polygon.
    float hx = std::max(0.001f, std::fabs(s.x * scale.x) / 2), hy = std::max(0.001f, std::fabs(s.y * scale.y) / 2);
    shape->SetAsBox(hx, hy, b2Vec2(c.x * scale.x, c.y * scale.y), 0);
    return shape;
}

}  // namespace engine
