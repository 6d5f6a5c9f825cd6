#include "engine/render/line_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/transform.hpp"

namespace engine {
namespace {

Vec2 perp(Vec2 v) { return {-v.y, v.x}; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 unit(Vec2 v) {
    const float l = v.length();
    return l > 0 ? v / l : Vec2{};
}
constexpr float kMaxMiter = 3.0f;  // longer miters (sharp turns) are cut, as a bevel would

// A half-disc fan at an end of the line: from +side round through `outward` to -side.
void addCap(DrawCommand& cmd, Vec2 centre, Vec2 side, Vec2 outward, float radius, Color32 col, float u, int steps) {
    const int c = static_cast<int>(cmd.vertices.size());
    cmd.vertices.push_back({centre, col, {u, 0.5f}});
    // Runs to steps + 1 so both ends of the arc get a vertex: steps = 1 gives angles 0, 90 and 180
    // degrees and two triangles. Rim vertex k sits at c + 1 + k, so c + k is the one before it.
    for (int k = 0; k <= steps + 1; ++k) {
        const float a = std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(steps + 1);
        cmd.vertices.push_back({centre + (side * std::cos(a) + outward * std::sin(a)) * radius, col, {u, 0.5f}});
        if (k > 0) cmd.indices.insert(cmd.indices.end(), {c, c + k, c + k + 1});
    }
}

}  // namespace

std::string LineRenderer::describe() const {
    std::string out = "points=";
    for (std::size_t i = 0; i < points_.size(); ++i)
        out += (i ? ";" : "") + dumpNumber(points_[i].x) + "," + dumpNumber(points_[i].y);
    return out + " width=" + dumpNumber(startWidth_ * widthMultiplier_);
}

void LineRenderer::collectDraw(DrawList& list) {
    if (points_.size() < 2) return;
    const Affine2 m = worldSpace_ ? Affine2{} : transform().localToWorld();
    // Distinct consecutive points in world space, with their distance along the line.
    std::vector<Vec2> pts;
    std::vector<float> along;
    pts.reserve(points_.size());
    for (const Vec3& p : points_) {
        const Vec2 w = m.apply(p.xy());
        // A repeated point would give a segment without direction. Skipping it also keeps total
        // above zero for the division below once two points remain.
        if (!pts.empty() && (w - pts.back()).length() < 1e-6f) continue;
        along.push_back(pts.empty() ? 0.0f : along.back() + (w - pts.back()).length());
        pts.push_back(w);
    }
    if (pts.size() < 2) return;
    const float total = along.back();

    DrawCommand cmd = command();
    const Material& mat = *cmd.material;
    if (mat.tint(startColor_).a == 0 && mat.tint(endColor_).a == 0) return;
    const std::size_t n = pts.size();
    cmd.vertices.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = along[i] / total;
        const float half = 0.5f * lerpf(startWidth_, endWidth_, t) * widthMultiplier_;
        const Vec2 dIn = i > 0 ? unit(pts[i] - pts[i - 1]) : Vec2{};
        const Vec2 dOut = i + 1 < n ? unit(pts[i + 1] - pts[i]) : Vec2{};
        Vec2 normal;
        float scale = 1;
        if (i == 0) normal = perp(dOut);
        else if (i + 1 == n) normal = perp(dIn);
        else {
            const Vec2 tangent = unit(dIn + dOut);
            if (tangent.length() == 0) normal = perp(dIn);  // the line doubles back
            else {
                normal = perp(tangent);
                // c is the cosine of half the turn, so 1 / c keeps the segments at full width
                // through the join: a 90 degree turn has c = 0.707 and scale 1.414. From c = 1/3
                // down, a turn of about 141 degrees or more, the scale stays at 3.
                const float c = dot(normal, perp(dOut));
                scale = c > 1.0f / kMaxMiter ? 1.0f / c : kMaxMiter;
            }
        }
        const Color32 col = mat.tint(lerp(startColor_, endColor_, t));
        const Vec2 off = normal * (half * scale);
        cmd.vertices.push_back({pts[i] + off, col, {t, 0}});
        cmd.vertices.push_back({pts[i] - off, col, {t, 1}});
    }
    cmd.indices.reserve((n - 1) * 6);
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
        const int a = 2 * i;
        // Point i owns vertices 2i and 2i + 1, so segment 1 yields triangles 2, 3, 5 and 2, 5, 4.
        cmd.indices.insert(cmd.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    if (capVertices_ > 0) {
        const Vec2 first = unit(pts[1] - pts[0]), last = unit(pts[n - 1] - pts[n - 2]);
        const float w0 = 0.5f * startWidth_ * widthMultiplier_, w1 = 0.5f * endWidth_ * widthMultiplier_;
        addCap(cmd, pts[0], perp(first), first * -1.0f, w0, mat.tint(startColor_), 0, capVertices_);
        addCap(cmd, pts[n - 1], perp(last), last, w1, mat.tint(endColor_), 1, capVertices_);
    }
    list.add(std::move(cmd));
}

}  // namespace engine
