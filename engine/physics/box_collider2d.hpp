#pragma once
#include "engine/physics/collider2d.hpp"

namespace engine {

// Box collider. With autoSize on an interface object, its size follows the RectTransform.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const;
    void setSize(Vec2 s);
    void setAutoSizeFromRect(bool on) { autoSize_ = on; markShapeDirty(); }
    bool overlapPoint(Vec2 world) const override;
    bool overlapPointPosed(Vec2 world, const ColliderPose& pose) const override;
    std::unique_ptr<b2Shape> makeShape(Vec2 scale) const override;

private:
    // A point in the collider's local space against the box; rect is the RectTransform's, if any.
    bool containsLocal(Vec2 local, const Rect* rect) const;

    Vec2 size_{1, 1};
    bool autoSize_ = false;
};

}  // namespace engine
