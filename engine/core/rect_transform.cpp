#include "engine/core/rect_transform.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"

namespace engine {

Rect RectTransform::parentRect() const {
    Transform* p = parent();
    if (auto* rp = dynamic_cast<RectTransform*>(p)) return rp->rect();
    // Without a RectTransform parent the anchors span nothing, so the size is just sizeDelta_.
    return {0, 0, 0, 0};
}

Vec2 RectTransform::parentSize() const { return parentRect().size(); }

Vec2 RectTransform::size() const {
    Vec2 ps = parentSize();
    // With a parent 200 wide, anchors at 0.25 and 0.75 and a sizeDelta_ of 10, the width is 100 +
    // 10 = 110.
    return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    // Local space has the pivot at its origin: width 100 and pivot 0.5 give x from -50 to 50.
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorReference() const {
    Rect pr = parentRect();
    float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Vec3 RectTransform::localPosition() const {
    Vec2 ref = anchorReference();
    return {ref.x + anchored_.x, ref.y + anchored_.y, z_};
}

void RectTransform::setLocalPosition(Vec3 p) {
    Vec2 ref = anchorReference();
    assignChanged(anchored_, Vec2{p.x - ref.x, p.y - ref.y});
    assignChanged(z_, p.z);
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float s) {
    Vec2 ps = parentSize();
    if (axis == 0)
        assignChanged(sizeDelta_.x, s - ps.x * (anchorMax_.x - anchorMin_.x));
    else
        assignChanged(sizeDelta_.y, s - ps.y * (anchorMax_.y - anchorMin_.y));
}

void RectTransform::stretchToParent() {
    setAnchors({0, 0}, {1, 1});
    setSizeDelta({0, 0});
    setAnchoredPosition({0, 0});
}

std::array<Vec2, 4> RectTransform::worldCorners() const {
    Rect r = rect();
    Affine2 m = localToWorld();
    return {m.apply({r.xMin(), r.yMin()}), m.apply({r.xMin(), r.yMax()}), m.apply({r.xMax(), r.yMax()}),
            m.apply({r.xMax(), r.yMin()})};
}

Rect RectTransform::worldRect() const { return localToWorld().bounds(rect()); }

}  // namespace engine
