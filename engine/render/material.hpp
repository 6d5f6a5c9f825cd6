#pragma once
// Shader and Material. Shaders are the engine's built-in drawing programs, found by name:
//   "Sprites/Default", "UI/Default", "Unlit/Color": vertex colour times the material colour;
//   "Copy": a full-screen pass that copies the frame;
//   "CircleWipe": a full-screen pass that paints the material colour (black when none is set)
//                 outside an ellipse of "_Radius", weighted by "_Horizontal" and "_Vertical".
// A Material is a value: a shader with a colour and named float, int and colour parameters.
// Changing the shader or a parameter to a new value marks the scene changed, so a material the
// scene draws with (a renderer's, a graphic's, a post-render pass's) redraws by itself.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class Material;
class RenderImage;

// Full-screen pass: reads src, writes every pixel of dst (same size).
using PixelPass = void (*)(const RenderImage& src, RenderImage& dst, const Material& material);

class Shader {
public:
    const std::string& name() const { return name_; }
    // Whether drawables multiply their vertex colours by the material colour.
    bool tints() const { return tints_; }
    // The full-screen pass; shaders without one copy.
    PixelPass pass() const { return pass_; }

    // A built-in shader by exact name, or null.
    static const Shader* find(std::string_view name);
    static const Shader& spritesDefault();

    Shader(std::string name, bool tints, PixelPass pass) : name_(std::move(name)), tints_(tints), pass_(pass) {}

private:
    std::string name_;
    bool tints_;
    PixelPass pass_;
};

class Material {
public:
    Material() : Material(&Shader::spritesDefault()) {}
    // A null shader stands for "Sprites/Default".
    explicit Material(const Shader* shader);
    // A shader by name; an unknown name keeps the name but draws as "Sprites/Default".
    explicit Material(std::string_view shaderName);
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;
    bool operator==(const Material&) const = default;

    const Shader& shader() const { return *shader_; }
    const std::string& shaderName() const { return shaderName_; }
    void setShader(const Shader* shader);

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // The main colour, parameter "_Color" (white by default).
    Color color() const { return getColor("_Color", Color::white()); }
    void setColor(Color c) { setColor("_Color", c); }

    bool hasFloat(std::string_view key) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    void setFloat(std::string_view key, float value);
    bool hasInt(std::string_view key) const;
    int getInt(std::string_view key, int fallback = 0) const;
    void setInt(std::string_view key, int value);
    bool hasColor(std::string_view key) const;
    Color getColor(std::string_view key, Color fallback = Color::white()) const;
    void setColor(std::string_view key, Color value);
    // A copy with one int parameter set: a new material, so nothing drawn has changed yet (for
    // materials derived while drawing).
    Material withInt(std::string_view key, int value) const;

    // Vertex colour after this material's tint.
    Color32 tint(Color c) const { return toColor32(shader_->tints() ? c * color() : c); }

private:
    template <class T>
    using Params = std::vector<std::pair<std::string, T>>;  // few entries: a scan beats a map

    const Shader* shader_;
    std::string shaderName_;
    std::string name_;
    Params<float> floats_;
    Params<int> ints_;
    Params<Color> colors_;
};

// Runs a material's full-screen pass from src into dst (resized to src's size).
void blit(const RenderImage& src, RenderImage& dst, const Material& material);

}  // namespace engine
