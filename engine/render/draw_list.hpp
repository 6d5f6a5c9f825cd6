#pragma once
// What the scene hands the renderer each frame: textured, vertex-coloured triangle lists in
// world units, sorted by layer, order and submission. Every drawable (sprites, lines, meshes,
// interface graphics, text) turns itself into DrawCommands; backends only draw triangles.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

struct SDL_Surface;

namespace engine {

class Material;

// A CPU-side RGBA image the backends upload on demand. version() bumps whenever the pixels
// change (glyph atlas pages grow), so a backend re-uploads its texture.
class Texture {
public:
    virtual ~Texture() = default;
    virtual SDL_Surface* surface() const = 0;  // ARGB8888 or ABGR8888; may be null
    virtual std::uint64_t version() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    std::uint64_t textureId() const { return id_; }

protected:
    Texture();

private:
    std::uint64_t id_;
};

using TextureRef = std::shared_ptr<const Texture>;

struct Vertex {
    Vec2 pos;        // world units
    Color32 color;
    Vec2 uv;         // 0..1 over the texture, v down (v = 0 is the top row); ignored without one
};

// The shape of a mask's graphic: its mesh in world units and the texture whose alpha, times
// nothing else, says how much of what it encloses shows. Shared by every command it masks.
struct CoverageMask {
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // triangles; empty: vertices three by three
    TextureRef texture;
};

struct DrawCommand {
    std::vector<Vertex> vertices;
    std::vector<int> indices;        // triangles; empty: vertices taken three by three
    TextureRef texture;              // null: flat colour
    std::optional<Rect> clip;        // world-space rectangle the pixels must fall in
    std::optional<Rect> exclude;     // world-space rectangle the pixels must avoid (inverted mask)
    // Set when the enclosing mask is not a plain rectangle: inside clip (or, inverted, inside
    // exclude) the pixels show by the coverage's alpha (inverted: by 1 - alpha).
    std::shared_ptr<const CoverageMask> coverage;
    bool coverageInverted = false;
    const Material* material = nullptr;
    int layer = 0;                   // sorting layer: world objects 0, overlay canvases higher
    int order = 0;                   // order within the layer
};

// The renderer collects one every frame. Cleared commands are kept, emptied, with their
// vectors' storage: emplace() hands one back, so a frame like the last allocates nothing.
class DrawList {
public:
    void add(DrawCommand cmd) { commands_.push_back(std::move(cmd)); }
    // A new command at the end, with default fields and empty vertices and indices.
    DrawCommand& emplace();
    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::vector<DrawCommand>& commands() { return commands_; }
    void clear();
    // Stable sort by (layer, order): equal keys keep submission order.
    void sort();

private:
    std::vector<DrawCommand> commands_;
    std::vector<DrawCommand> spare_;  // cleared commands, storage kept
};

}  // namespace engine
