#include "toolkit/ui/UIGradientUtils.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/type_name.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/mesh_effect.hpp"

namespace toolkit {
namespace {

float inverse(float v) { return v != 0 ? 1 / v : 0; }

std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t) {
    // Cut towards zero like the byte cast it stands for, kept within a byte when t leaves [0, 1].
    const float v = std::trunc(a + (b - a) * t);
    return static_cast<std::uint8_t>(std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 255.0f));
}

template <std::size_t N>
void lerpFirstThree(const std::array<float, N>& a, const std::array<float, N>& b, float t, std::array<float, N>& c) {
    for (int k = 0; k < 3; ++k) c[k] = a[k] + (b[k] - a[k]) * t;
    c[3] = 0;
}

}  // namespace

engine::Vec2 UIGradientUtils::RotationDir(float angle) {
    const float a = angle * 0.0174532924f;
    return {std::cos(a), std::sin(a)};
}

engine::Vec2 UIGradientUtils::CompensateAspectRatio(const engine::Rect& rect, engine::Vec2 dir) {
    const engine::Vec2 v{dir.x * rect.height * inverse(rect.width), dir.y};
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    if (!(len > 0.00001f)) return {0, 0};
    return {v.x / len, v.y / len};
}

UIGradientUtils::Matrix2x3 UIGradientUtils::LocalPositionMatrix(const engine::Rect& rect, engine::Vec2 dir) {
    const float cs = dir.x, sn = dir.y;
    const float iw = inverse(rect.width), ih = inverse(rect.height);
    const float ax = rect.xMin() * iw + 0.5f, ay = rect.yMin() * ih + 0.5f;
    return {cs * iw, sn * ih, -(ax * cs - ay * sn - 0.5f), sn * iw, cs * ih, -(ax * sn + ay * cs - 0.5f)};
}

const std::array<engine::Vec2, 4>& UIGradientUtils::VerticePositions() {
    static const std::array<engine::Vec2, 4> ms_verticesPositions{
        engine::Vec2{0, 1}, engine::Vec2{1, 1}, engine::Vec2{1, 0}, engine::Vec2{0, 0}};
    return ms_verticesPositions;
}

float UIGradientUtils::InverseLerp(float a, float b, float v) { return a == b ? 0 : (v - a) / (b - a); }

void UIGradientUtils::Lerp(const engine::UIVertex& a, const engine::UIVertex& b, float t, engine::UIVertex& c) {
    c.position = a.position + (b.position - a.position) * t;
    c.normal = a.normal + (b.normal - a.normal) * t;
    c.color = {lerpByte(a.color.r, b.color.r, t), lerpByte(a.color.g, b.color.g, t), lerpByte(a.color.b, b.color.b, t),
               lerpByte(a.color.a, b.color.a, t)};
    lerpFirstThree(a.tangent, b.tangent, t, c.tangent);
    lerpFirstThree(a.uv0, b.uv0, t, c.uv0);
    lerpFirstThree(a.uv1, b.uv1, t, c.uv1);
}

namespace {

// Each byte as a float over 255, as toColor divides it, without dividing at every vertex.
const std::array<float, 256>& byteFractions() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) t[i] = static_cast<float>(i) / 255.0f;
        return t;
    }();
    return table;
}

// engine::toByte without a library call: adding and taking away 2^23 leaves a float in
// [0, 255] rounded to the nearest whole number, a tie to the even one, as nearbyint does in
// the default rounding mode. NaN gives 0.
std::uint8_t toByte(float v) {
    const float limited = v > 0 ? (v < 1 ? v : 1) : 0;
    const float shifted = limited * 255.0f + 8388608.0f;  // the rounding happens here
    return static_cast<std::uint8_t>(shifted - 8388608.0f);
}

}  // namespace

engine::Color32 UIGradientUtils::Tint(engine::Color32 vertex, engine::Color c) {
    const auto& f = byteFractions();
    return {toByte(f[vertex.r] * c.r), toByte(f[vertex.g] * c.g), toByte(f[vertex.b] * c.b), toByte(f[vertex.a] * c.a)};
}

engine::Rect UIGradientUtils::EffectRect(const engine::MeshEffect& effect, bool& warned) {
    auto g = effect.graphic();
    const engine::Rect r = g ? g->rect() : engine::Rect{};
    if (!HasArea(r) && !warned) {
        warned = true;
        engine::Log::warning(engine::demangle(typeid(effect)) + ": retângulo sem largura ou altura, cores mantidas", effect.objectName());
    }
    return r;
}

bool UIGradientUtils::FourPerCharacter(const engine::MeshEffect& effect, const std::vector<engine::UIVertex>& vertices,
                                       bool& warned) {
    if (vertices.size() % 4 == 0) return true;
    if (!warned) {
        warned = true;
        engine::Log::error(engine::demangle(typeid(effect)) + ": a malha não tem quatro vértices por caractere (" +
                               std::to_string(vertices.size()) + "), cores mantidas",
                           effect.objectName());
    }
    return false;
}

}  // namespace toolkit
