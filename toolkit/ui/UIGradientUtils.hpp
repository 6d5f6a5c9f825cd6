#pragma once
// The mathematics the gradient mesh effects share: a gradient direction from an angle, the
// rect-to-unit-square matrix that places a vertex in its graphic's rectangle, and colour
// interpolation. Every division by a rect size is safe: a size of 0 counts as giving 0 (the
// effects themselves leave a rect without area alone).
#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/ui_vertex.hpp"

namespace engine {
class MeshEffect;
}

namespace toolkit {

class UIGradientUtils {
public:
    struct Matrix2x3 {
        float m00 = 0, m01 = 0, m02 = 0, m10 = 0, m11 = 0, m12 = 0;
        constexpr Matrix2x3() = default;
        constexpr Matrix2x3(float m00_, float m01_, float m02_, float m10_, float m11_, float m12_)
            : m00(m00_), m01(m01_), m02(m02_), m10(m10_), m11(m11_), m12(m12_) {}
        // Note the minus before m01: with LocalPositionMatrix it turns the direction the right way.
        constexpr engine::Vec2 operator*(engine::Vec2 v) const {
            return {m00 * v.x - m01 * v.y + m02, m10 * v.x + m11 * v.y + m12};
        }
    };

    // (cos a, sin a) of `angle` degrees.
    static engine::Vec2 RotationDir(float angle);
    // (dir.x * height / width, dir.y) at length 1; (0, 0) when too short to scale.
    static engine::Vec2 CompensateAspectRatio(const engine::Rect& rect, engine::Vec2 dir);
    static Matrix2x3 LocalPositionMatrix(const engine::Rect& rect, engine::Vec2 dir);
    // Unit-square corners of a character's four vertices: top-left, top-right, bottom-right,
    // bottom-left.
    static const std::array<engine::Vec2, 4>& VerticePositions();
    // 0 when a = b; not limited to [0, 1].
    static float InverseLerp(float a, float b, float v);
    // Along x between a1 and a2 and between b1 and b2, then along y; not limited.
    static engine::Color Bilerp(engine::Color a1, engine::Color a2, engine::Color b1, engine::Color b2, engine::Vec2 t) {
        const engine::Color a = a1 + (a2 - a1) * t.x;
        const engine::Color b = b1 + (b2 - b1) * t.x;
        return a + (b - a) * t.y;
    }
    // Position and normal; colour per byte cut towards zero; tangent and uv0, uv1 with their
    // fourth component 0. uv2 and uv3 of c stay as they were.
    static void Lerp(const engine::UIVertex& a, const engine::UIVertex& b, float t, engine::UIVertex& c);

    // A vertex colour multiplied channel by channel (alpha too) by c, back in bytes.
    static engine::Color32 Tint(engine::Color32 vertex, engine::Color c);
    // Whether a rect has an area to place vertices in (no zero or NaN side).
    static bool HasArea(const engine::Rect& rect) { return rect.width != 0 && rect.height != 0; }
    // t limited to [0, 1]; NaN gives 0, so it never reaches a byte conversion.
    static float Clamp01(float t) { return t > 0 ? (t < 1 ? t : 1) : 0; }

    // For the effects: the rect of the effect's graphic; when it has no area (or there is no
    // graphic) the effect must leave the vertices alone, which is logged once per effect.
    static engine::Rect EffectRect(const engine::MeshEffect& effect, bool& warned);
    // For the text effects: whether the mesh holds four vertices per character; when it does
    // not, the effect leaves it alone, with an error logged once per effect.
    static bool FourPerCharacter(const engine::MeshEffect& effect, const std::vector<engine::UIVertex>& vertices,
                                 bool& warned);

    // Rewrites each vertex's colour with Tint(its colour, colourAt(i, vertex)).
    template <class F>
    static void TintEach(std::vector<engine::UIVertex>& vertices, F&& colourAt) {
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            engine::UIVertex& v = vertices[i];
            v.color = Tint(v.color, colourAt(i, v));
        }
    }
};

}  // namespace toolkit
