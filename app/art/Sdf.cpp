/*
 * Measures how far a point lies from a shape's edge, negative inside. Each function depends on its
 * arguments alone and keeps no state. Circle, capsule and arc measure to a point, segment or curve
 * and then subtract a thickness, which is also what rounds the caps.
 */
#include "app/art/Sdf.hpp"

#include <cmath>
#include <numbers>

namespace app::art {

using engine::Vec2;

namespace {

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

float Sdf::circle(Vec2 p, Vec2 centre, float radius) { return (p - centre).length() - radius; }

float Sdf::box(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    // A corner larger than the smaller half size would make the inner box negative, so it is
    // capped. Half sizes must not be negative, because clamp needs ordered bounds.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const float qx = std::fabs(p.x - centre.x) - (half.x - radius);
    const float qy = std::fabs(p.y - centre.y) - (half.y - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // At the centre of a box with half size 4 x 2 and radius 1, qx is -3 and qy is -1, so the
    // result is 0 - 1 - 1 = -2, the distance to the nearer side.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Sdf::capsule(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = dot(ab, ab);
    // A segment of zero length keeps t at 0 and becomes a circle instead of dividing by zero.
    const float t = len2 > 0 ? std::clamp(dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).length() - halfWidth;
}

float Sdf::polygon(Vec2 p, std::span<const Vec2> v) {
    // Too few points count as far outside, so unite ignores them.
    if (v.size() < 3) return 1e9f;
    float d = dot(p - v[0], p - v[0]);
    float sign = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const float t = std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
        const Vec2 b = w - e * t;
        // Squared distances are compared, which leaves one square root for the end.
        d = std::min(d, dot(b, b));
        // Crossing test: the sign flips each time a ray to the right crosses an edge.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

float Sdf::arc(Vec2 p, Vec2 centre, float radius, float a0, float a1, float halfWidth) {
    constexpr float tau = 2 * std::numbers::pi_v<float>;
    const Vec2 q = p - centre;
    // Both angles are wrapped into one turn from a0, so an arc may cross the atan2 seam: a0 = 3
    // and a1 = -3 give a span of about 0.28.
    float span = std::fmod(a1 - a0, tau);
    if (span < 0) span += tau;
    float a = std::fmod(std::atan2(q.y, q.x) - a0, tau);
    if (a < 0) a += tau;
    if (a <= span) return std::fabs(q.length() - radius) - halfWidth;
    const Vec2 e0{centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)};
    const Vec2 e1{centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)};
    // Beyond the swept angle the nearest point is one of the two ends.
    return std::min((p - e0).length(), (p - e1).length()) - halfWidth;
}

float Sdf::ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
    const Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    const float k = q.length();
    // The gradient below divides by k, so the centre is answered directly with the distance to the
    // nearest edge.
    if (k <= 0) return -std::min(radii.x, radii.y);
    // Implicit value over its gradient's length.
    const Vec2 g{q.x / (radii.x * k), q.y / (radii.y * k)};
    return (k - 1) / std::max(g.length(), 1e-6f);
}

}  // namespace app::art
