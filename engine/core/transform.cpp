/*
 * Converts between an object's local values and world space by walking up its chain of parents.
 * Matrices and world values are computed anew on each call, so a change to a parent shows at once
 * and deep trees cost more. The x and y of a position go through the matrices, while z is only
 * added up. Hierarchy calls are passed on to the owning object.
 */
#include "engine/core/transform.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.hpp"

namespace engine {

// The right-hand map acts first: (a * b).apply(p) equals a.apply(b.apply(p)).
Affine2 Affine2::operator*(const Affine2& o) const {
    return {m00 * o.m00 + m01 * o.m10, m00 * o.m01 + m01 * o.m11,
            m10 * o.m00 + m11 * o.m10, m10 * o.m01 + m11 * o.m11,
            m00 * o.tx + m01 * o.ty + tx, m10 * o.tx + m11 * o.ty + ty};
}

// All four corners are mapped because rotation can make any of them the extreme. A 2 by 1 rect at
// the origin turned 90 degrees spans x -1 to 0 and y 0 to 2.
Rect Affine2::bounds(const Rect& r) const {
    const Vec2 c[4] = {apply({r.xMin(), r.yMin()}), apply({r.xMax(), r.yMin()}), apply({r.xMin(), r.yMax()}),
                       apply({r.xMax(), r.yMax()})};
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Affine2 Affine2::inverse() const {
    float det = m00 * m11 - m01 * m10;
    if (std::fabs(det) < 1e-12f) return {};  // a zero scale has no inverse; identity keeps maths finite
    float inv = 1.0f / det;
    Affine2 r{m11 * inv, -m01 * inv, -m10 * inv, m00 * inv, 0, 0};
    // Undoes the translation after the inverted scale and rotation: scale 2 with tx 6 gives scale
    // 0.5 with tx -3.
    r.tx = -(r.m00 * tx + r.m01 * ty);
    r.ty = -(r.m10 * tx + r.m11 * ty);
    return r;
}

Affine2 Transform::localMatrix() const {
    float rad = localRotation() * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(rad), s = std::sin(rad);
    // A virtual call, so a RectTransform contributes the position its layout yields.
    Vec3 p = localPosition();
    Vec3 sc = localScale();
    return {c * sc.x, -s * sc.y, s * sc.x, c * sc.y, p.x, p.y};
}

Affine2 Transform::localToWorld() const {
    Affine2 m = localMatrix();
    for (Transform* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Vec3 lp = localPosition();
    Transform* p = parent();
    if (!p) return lp;
    Vec2 w = p->localToWorld().apply(lp.xy());
    return {w.x, w.y, p->position().z + lp.z};
}

void Transform::setPosition(Vec3 world) {
    Transform* p = parent();
    if (!p) {
        setLocalPosition(world);
        return;
    }
    // With a parent at x 10 and scale 2, world x 14 becomes local x 2. Under a parent of zero
    // scale the inverse is the identity, so the world point is stored unchanged.
    Vec2 l = p->worldToLocal().apply(world.xy());
    setLocalPosition({l.x, l.y, world.z - p->position().z});
}

// A plain sum of angles, not wrapped: 350 under a parent at 20 gives 370. Mirroring by negative
// scales is not reflected.
float Transform::rotation() const {
    float r = localRotation();
    for (Transform* p = parent(); p; p = p->parent()) r += p->localRotation();
    return r;
}

void Transform::setRotation(float worldDegrees) {
    Transform* p = parent();
    setLocalRotation(p ? worldDegrees - p->rotation() : worldDegrees);
}

// Multiplies axis by axis and ignores rotation, so it is inexact when a rotated child sits under
// an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale();
    for (Transform* p = parent(); p; p = p->parent()) {
        Vec3 ps = p->localScale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

// Null for a root or a transform without an owner; this is what ends the upward loops above.
Transform* Transform::parent() const {
    if (!hasOwner()) return nullptr;
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

Handle<Transform> Transform::parentHandle() const {
    Transform* p = parent();
    return p ? p->self<Transform>() : Handle<Transform>();
}

int Transform::childCount() const { return gameObject().childCount(); }

Handle<Transform> Transform::child(int index) const {
    auto c = gameObject().child(index);
    return c ? c->transform().self<Transform>() : Handle<Transform>();
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    gameObject().setParent(parent ? parent->gameObject().handle() : Handle<GameObject>(), worldPositionStays);
}

int Transform::siblingIndex() const { return gameObject().siblingIndex(); }
void Transform::setSiblingIndex(int index) { gameObject().setSiblingIndex(index); }
// A root has no parent whose children could be counted, so it passes an index far above any
// realistic one.
void Transform::setAsLastSibling() { gameObject().setSiblingIndex(gameObject().parent() ? gameObject().parent()->childCount() - 1 : 1 << 30); }

Handle<Transform> Transform::find(const std::string& path) const {
    auto go = gameObject().find(path);
    return go ? go->transform().self<Transform>() : Handle<Transform>();
}

}  // namespace engine
