#pragma once
// RectTransform: the layout rectangle of an interface object, relative to its parent's rect.
// anchoredPosition is the pivot's offset from the anchor reference point; the rect's size is
// the parent's size times (anchorMax - anchorMin) plus sizeDelta.
#include <array>

#include "engine/core/transform.hpp"

namespace engine {

class RectTransform : public Transform {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchored_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 v) { assignChanged(anchorMin_, v); }
    void setAnchorMax(Vec2 v) { assignChanged(anchorMax_, v); }
    void setAnchors(Vec2 mn, Vec2 mx) {
        assignChanged(anchorMin_, mn);
        assignChanged(anchorMax_, mx);
    }
    void setPivot(Vec2 v) { assignChanged(pivot_, v); }
    void setAnchoredPosition(Vec2 v) { assignChanged(anchored_, v); }
    void setSizeDelta(Vec2 v) { assignChanged(sizeDelta_, v); }
    // Sets the rect's size on one axis (0 = x, 1 = y) keeping the anchors.
    void setSizeWithCurrentAnchors(int axis, float size);
    // Fills the parent: anchors 0..1, no offsets.
    void stretchToParent();

    Vec2 size() const;
    Rect rect() const;  // in local space, the pivot at the origin
    Vec3 localPosition() const override;
    void setLocalPosition(Vec3 p) override;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> worldCorners() const;
    Rect worldRect() const;  // axis-aligned bounds of the world corners

    float z() const { return z_; }
    void setZ(float z) { assignChanged(z_, z); }

private:
    Vec2 parentSize() const;
    Rect parentRect() const;
    Vec2 anchorReference() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchored_{};
    Vec2 sizeDelta_{100, 100};
    float z_ = 0;
};

}  // namespace engine
