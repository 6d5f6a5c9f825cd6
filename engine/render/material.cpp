#include "engine/render/material.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/component.hpp"
#include "engine/render/render_image.hpp"

namespace engine {
namespace {

void copyPass(const RenderImage& src, RenderImage& dst, const Material&) { dst.copyFrom(src); }

// Blends one pixel toward c by c's alpha; a = 255 replaces it.
inline std::uint32_t over(std::uint32_t p, Color32 c) {
    if (c.a == 255) return RenderImage::pack(c);
    const Color32 s = RenderImage::unpack(p);
    // Adding 127 rounds to nearest: a = 0, b = 1 with alpha 128 gives 255 / 255 = 1, where plain
    // division would give 0.
    auto mix = [&](std::uint8_t a, std::uint8_t b) { return std::uint8_t((a * (255 - c.a) + b * c.a + 127) / 255); };
    return RenderImage::pack({mix(s.r, c.r), mix(s.g, c.g), mix(s.b, c.b), s.a});
}

// The frame centre is (0, 0) and the frame spans -0.5..0.5 on both axes. "_Horizontal" and
// "_Vertical" (0 counts as 1) weigh the axes, normalised by the larger, so a pixel is inside
// when |(u * h / m, v * v' / m)| <= "_Radius". Radius 1.2 thus leaves every pixel inside and 0
// none; h:v = width:height gives a round circle on screen.
void circleWipePass(const RenderImage& src, RenderImage& dst, const Material& m) {
    const int w = src.width(), h = src.height();
    const float radius = m.getFloat("_Radius", 1.2f);
    float sx = m.getFloat("_Horizontal", 1.0f), sy = m.getFloat("_Vertical", 1.0f);
    if (sx <= 0) sx = 1;
    if (sy <= 0) sy = 1;
    const float big = std::max(sx, sy);
    sx /= big;
    sy /= big;
    const Color32 paint = toColor32(m.getColor("_Color", Color::black()));  // a curtain is black unless told
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* in = src.row(y);
        std::uint32_t* out = dst.row(y);
        const float v = ((y + 0.5f) / h - 0.5f) * sy;
        const float left2 = radius * radius - v * v;
        // Inside span of this row: |u| <= sqrt(left2) / sx, solved once instead of per pixel.
        int x0 = 0, x1 = 0;
        if (radius > 0 && left2 >= 0) {
            const float halfU = std::sqrt(left2) / sx;
            x0 = std::clamp(static_cast<int>(std::ceil((0.5f - halfU) * w - 0.5f)), 0, w);
            x1 = std::clamp(static_cast<int>(std::floor((0.5f + halfU) * w - 0.5f)) + 1, x0, w);
        }
        for (int x = 0; x < x0; ++x) out[x] = over(in[x], paint);
        if (x1 > x0 && in != out) std::memcpy(out + x0, in + x0, static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
        for (int x = x1; x < w; ++x) out[x] = over(in[x], paint);
    }
}

const std::array<Shader, 5>& builtins() {
    // spritesDefault() returns entry 0, so the order matters there.
    static const std::array<Shader, 5> table{
        Shader("Sprites/Default", true, nullptr),
        Shader("UI/Default", true, nullptr),
        Shader("Unlit/Color", true, nullptr),
        Shader("Copy", false, &copyPass),
        Shader("CircleWipe", false, &circleWipePass),
    };
    return table;
}

template <class T>
const T* findParam(const std::vector<std::pair<std::string, T>>& params, std::string_view key) {
    for (auto& [k, v] : params)
        if (k == key) return &v;
    return nullptr;
}

// True when the value changed (or the key is new).
template <class T>
bool setParam(std::vector<std::pair<std::string, T>>& params, std::string_view key, T value) {
    for (auto& [k, v] : params)
        if (k == key) {
            if (v == value) return false;
            v = value;
            return true;
        }
    params.emplace_back(std::string(key), value);
    return true;
}

}  // namespace

const Shader* Shader::find(std::string_view name) {
    for (auto& s : builtins())
        if (s.name() == name) return &s;
    return nullptr;
}

const Shader& Shader::spritesDefault() { return builtins()[0]; }

Material::Material(const Shader* shader)
    : shader_(shader ? shader : &Shader::spritesDefault()), shaderName_(shader_->name()) {}

Material::Material(std::string_view shaderName) : Material(Shader::find(shaderName)) {
    // The delegated constructor stored the name of the shader in use; after a failed lookup this
    // makes shaderName() differ from shader().name().
    shaderName_ = std::string(shaderName);
}

void Material::setShader(const Shader* shader) {
    const Shader* next = shader ? shader : &Shader::spritesDefault();
    if (next == shader_ && shaderName_ == next->name()) return;
    shader_ = next;
    shaderName_ = shader_->name();
    markSceneChanged();
}

bool Material::hasFloat(std::string_view key) const { return findParam(floats_, key) != nullptr; }
float Material::getFloat(std::string_view key, float fallback) const {
    const float* v = findParam(floats_, key);
    return v ? *v : fallback;
}
void Material::setFloat(std::string_view key, float value) {
    if (setParam(floats_, key, value)) markSceneChanged();
}

bool Material::hasInt(std::string_view key) const { return findParam(ints_, key) != nullptr; }
int Material::getInt(std::string_view key, int fallback) const {
    const int* v = findParam(ints_, key);
    return v ? *v : fallback;
}
void Material::setInt(std::string_view key, int value) {
    if (setParam(ints_, key, value)) markSceneChanged();
}

Material Material::withInt(std::string_view key, int value) const {
    Material copy = *this;
    setParam(copy.ints_, key, value);
    return copy;
}

bool Material::hasColor(std::string_view key) const { return findParam(colors_, key) != nullptr; }
Color Material::getColor(std::string_view key, Color fallback) const {
    const Color* v = findParam(colors_, key);
    return v ? *v : fallback;
}
void Material::setColor(std::string_view key, Color value) {
    if (setParam(colors_, key, value)) markSceneChanged();
}

void blit(const RenderImage& src, RenderImage& dst, const Material& material) {
    if (dst.width() != src.width() || dst.height() != src.height()) dst.resize(src.width(), src.height());
    // Shaders meant for drawables have no pass, so blitting with "Sprites/Default" copies the
    // frame unchanged.
    PixelPass pass = material.shader().pass();
    (pass ? pass : &copyPass)(src, dst, material);
}

}  // namespace engine
