#pragma once
// Transform: position, z rotation and scale of an object relative to its parent.
// The hierarchy itself lives on GameObject; the transform's parent/child calls delegate there.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

// 2D affine map with a z offset: world = parent * translate * rotate * scale.
struct Affine2 {
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {m00 * v.x + m01 * v.y, m10 * v.x + m11 * v.y}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 inverse() const;
    // The axis-aligned bounds of a rect after this map (rotation and flips included).
    Rect bounds(const Rect& r) const;
};

class Transform : public Component {
public:
    virtual Vec3 localPosition() const { return localPosition_; }
    virtual void setLocalPosition(Vec3 p) { assignChanged(localPosition_, p); }
    float localRotation() const { return rotation_; }  // degrees around z
    void setLocalRotation(float degrees) { assignChanged(rotation_, degrees); }
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 s) { assignChanged(scale_, s); }

    Vec3 position() const;  // world
    void setPosition(Vec3 world);
    float rotation() const;  // world degrees
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const;

    Affine2 localMatrix() const;
    Affine2 localToWorld() const;
    Affine2 worldToLocal() const { return localToWorld().inverse(); }
    Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return worldToLocal().apply(world); }

    // Hierarchy (delegates to the owner object).
    Transform* parent() const;
    Handle<Transform> parentHandle() const;
    int childCount() const;
    Handle<Transform> child(int index) const;  // empty handle when out of range
    void setParent(Transform* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    Handle<Transform> find(const std::string& path) const;

private:
    Vec3 localPosition_{};
    float rotation_ = 0;
    Vec3 scale_{1, 1, 1};
};

}  // namespace engine
